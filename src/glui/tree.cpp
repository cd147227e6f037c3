// Trees of collapsible branches: GLUI_Tree, a rollout with the tree's
// header and indented content, and GLUI_TreePanel, the panel that holds a
// tree and builds it with the short calls (ab, fb, db ...).
//
// A branch's level, number and level name follow the tree as it is: they
// are worked out from its place among its parents whenever they are
// asked, so deleting or adding a branch renumbers its siblings at once.
// What a branch keeps is its format, its bar and its colours, which it
// takes from its tree panel when it joins it and again at update_all().
#include "glui_internal.h"

#include <algorithm>
#include <functional>
#include <string>

#include "event.h"
#include "look.h"
#include "metrics.h"

using GLUI_Internal::Color;
using GLUI_Internal::Rect;
using GLUI_Internal::Size;

namespace {

// The format a tree has until the program gives one: bars that connect
// the branches, no numbers, no stripes, the root not shown.
constexpr int default_format = GLUI_TREEPANEL_ENABLE_BAR | GLUI_TREEPANEL_CONNECT_CHILDREN_ONLY;

void copy_color(float to[3], const float from[3])
{
    std::copy(from, from + 3, to);
}

void set_rgb(float to[3], float r, float g, float b)
{
    const float c[3] = {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f),
                        std::clamp(b, 0.0f, 1.0f)};
    copy_color(to, c);
}

Color color_of(const float c[3])
{
    return Color{c[0], c[1], c[2]};
}

// The tree panel a branch made in `parent` belongs to: the nearest one
// round it, or none.
GLUI_TreePanel *tree_panel_of(GLUI_Container *parent)
{
    for (GLUI_Container *c = parent; c; c = c->get_parent())
        if (auto *tp = dynamic_cast<GLUI_TreePanel *>(c))
            return tp;
    return nullptr;
}

// Whether `c` is `container` or inside it.
bool within(const GLUI_Control *c, const GLUI_Control *container)
{
    for (; c; c = c->get_parent())
        if (c == container)
            return true;
    return false;
}

const GLUI_Tree *as_branch(const GLUI_Control *c)
{
    // A tree panel inside a branch is a tree of its own, not a branch.
    if (dynamic_cast<const GLUI_TreePanel *>(c))
        return nullptr;
    return dynamic_cast<const GLUI_Tree *>(c);
}

GLUI_Tree *as_branch(GLUI_Control *c)
{
    return const_cast<GLUI_Tree *>(as_branch(static_cast<const GLUI_Control *>(c)));
}

// The branches directly in a container, in order.
std::vector<GLUI_Tree *> branches_in(const GLUI_Container *c)
{
    std::vector<GLUI_Tree *> out;
    for (const auto &child : c->children())
        if (GLUI_Tree *t = as_branch(child.get()))
            out.push_back(t);
    return out;
}

// Every branch under `c`, depth first, not entering other tree panels.
void all_branches(const GLUI_Container *c, std::vector<GLUI_Tree *> &out)
{
    for (const auto &child : c->children()) {
        if (dynamic_cast<const GLUI_TreePanel *>(child.get()))
            continue;
        if (GLUI_Tree *t = as_branch(child.get()))
            out.push_back(t);
        if (auto *inner = dynamic_cast<const GLUI_Container *>(child.get()))
            all_branches(inner, out);
    }
}

}  // namespace

// ---------------------------------------------------------------------------

GLUI_Tree::GLUI_Tree(GLUI *window, GLUI_Panel *parent, const char *name, int open, int inset,
                     int type)
    : GLUI_Rollout(window, parent, name, open, type),
      inset_(std::max(0, inset)),
      format_(default_format)
{
    const Color bar = GLUI_Internal::look::tree_bar, level = GLUI_Internal::look::tree_level;
    set_rgb(bar_color_, bar.r, bar.g, bar.b);
    set_rgb(level_color_, level.r, level.g, level.b);
}

GLUI_Tree::GLUI_Tree(GLUI_Parent parent, const char *name, int open, int inset)
    : GLUI_Tree(parent.glui(), parent.panel(), name, open, inset, GLUI_PANEL_NONE)
{
    if (GLUI_TreePanel *tp = tree_panel_of(parent.panel()))
        tp->initNode(this);
    join();
}

GLUI_Tree::~GLUI_Tree() = default;

int GLUI_Tree::get_level() const
{
    if (!as_branch(this))
        return 0;
    int level = 1;
    for (const GLUI_Container *c = parent_; c && !dynamic_cast<const GLUI_TreePanel *>(c);
         c = c->get_parent())
        if (as_branch(c))
            ++level;
    return level;
}

int GLUI_Tree::get_child_number() const
{
    if (!parent_)
        return 0;
    const std::vector<GLUI_Tree *> siblings = branches_in(parent_);
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    return at == siblings.end() ? 0 : static_cast<int>(at - siblings.begin()) + 1;
}

std::string GLUI_Tree::level_name() const
{
    if (!as_branch(this) || !(format_ & GLUI_TREEPANEL_DISPLAY_HIERARCHY))
        return "";
    if ((format_ & GLUI_TREEPANEL_HIERARCHY_LEVEL_ONLY) &&
        !(format_ & GLUI_TREEPANEL_HIERARCHY_NUMERICDOT))
        return std::to_string(get_level());
    // The numbers of the branches from the top of the tree down to this one.
    std::string name = std::to_string(get_child_number());
    for (const GLUI_Container *c = parent_; c && !dynamic_cast<const GLUI_TreePanel *>(c);
         c = c->get_parent())
        if (const GLUI_Tree *t = as_branch(c))
            name = std::to_string(t->get_child_number()) + "." + name;
    return name;
}

void GLUI_Tree::set_format(int format)
{
    if (format & GLUI_TREEPANEL_DISABLE_BAR)
        bar_ = false;
    else if (format & GLUI_TREEPANEL_ENABLE_BAR)
        bar_ = true;
    if (format == format_)
        return redraw();
    format_ = format;
    // The level name (and a tree panel's root) may come or go.
    if (glui)
        glui->layout_changed();
}

void GLUI_Tree::enable_bar()
{
    bar_ = true;
    redraw();
}

void GLUI_Tree::disable_bar()
{
    bar_ = false;
    redraw();
}

void GLUI_Tree::set_color(float r, float g, float b)
{
    set_rgb(bar_color_, r, g, b);
    redraw();
}

void GLUI_Tree::set_level_color(float r, float g, float b)
{
    set_rgb(level_color_, r, g, b);
    redraw();
}

bool GLUI_Tree::striped() const
{
    return (format_ & GLUI_TREEPANEL_ALTERNATE_COLOR) && row_ % 2 == 1;
}

GLUI_Container::Insets GLUI_Tree::insets(const GLUI_Internal::Metrics &m) const
{
    // The content under the header, indented; no frame round it.
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    return {GLUI_Internal::look::tree_indent + inset_,
            lm.line_height() + 3 * GLUI_Internal::look::gap, 0, GLUI_Internal::look::gap};
}

int GLUI_Tree::title_indent(const GLUI_Internal::Metrics &m) const
{
    const std::string level = level_name();
    if (level.empty())
        return 0;
    return label_metrics(m).text_width(level) + GLUI_Internal::look::pad;
}

bool GLUI_Tree::handle(const GLUI_Internal::Event &e)
{
    // As in a desktop's trees: Right opens the branch, Left closes it.
    if (e.type == GLUI_Internal::EventType::Special &&
        (e.key == GLUT_KEY_RIGHT || e.key == GLUT_KEY_LEFT)) {
        if (e.key == GLUT_KEY_RIGHT)
            open();
        else
            close();
        return true;
    }
    return GLUI_Rollout::handle(e);
}

void GLUI_Tree::draw(GLUI_Internal::Painter &p) const
{
    draw_tree(p);
}

void GLUI_Tree::draw_tree(GLUI_Internal::Painter &p) const
{
    const Rect header = header_rect();
    const std::vector<GLUI_Tree *> branches = branches_in(this);
    const bool deepest = branches.empty();
    const bool connect_only = (format_ & GLUI_TREEPANEL_CONNECT_CHILDREN_ONLY) != 0;
    if (is_open() && rect_.h > header.h && bar_ &&
        !(deepest && (format_ & GLUI_TREEPANEL_DISABLE_DEEPEST_BAR))) {
        // Down the middle of the indent, from under the header: to the
        // bottom of the content, or to the last branch it connects.
        const int x = rect_.x + GLUI_Internal::look::tree_indent / 2;
        const int top = header.y + header.h;
        int bottom = rect_.y + rect_.h - 1;
        const Color bar = p.greyed() ? GLUI_Internal::look::greyed : color_of(bar_color_);
        int last = -1;
        for (const GLUI_Tree *t : branches) {
            const Rect h = t->header_rect();
            if (t->is_visible() && !h.empty()) {
                const int y = h.y + h.h / 2;
                if (connect_only)
                    p.line(x, y, h.x - 1, y, bar);
                last = y;
            }
        }
        if (connect_only)
            bottom = last;
        if (bottom > top)
            p.line(x, top, x, bottom, bar);
    }
    draw_header(p, striped() ? GLUI_Internal::look::tree_stripe : GLUI_Internal::look::ground);
    const std::string level = level_name();
    if (!level.empty()) {
        const Rect title = title_rect();
        const int x = title.x - title_indent(p.metrics());
        p.text(x, title.y, level, p.greyed() ? GLUI_Internal::look::greyed : color_of(level_color_),
               label_font());
    }
    draw_children(p);
}

// ---------------------------------------------------------------------------

GLUI_TreePanel::GLUI_TreePanel(GLUI_Parent parent, const char *name, bool open, int inset)
    : GLUI_Tree(parent.glui(), parent.panel(), name, open, inset, GLUI_PANEL_EMBOSSED),
      curr_root_(this)
{
    join();
}

GLUI_TreePanel::~GLUI_TreePanel() = default;

bool GLUI_TreePanel::holds(const GLUI_Control *c) const
{
    return within(c, this);
}

void GLUI_TreePanel::initNode(GLUI_Tree *branch)
{
    if (!branch || branch == this)
        return;
    branch->set_id(next_id_++);
    formatNode(branch);
}

void GLUI_TreePanel::formatNode(GLUI_Tree *branch)
{
    if (!branch || branch == this)
        return;
    // The panel's own show-root flag means nothing to a branch.
    branch->set_format(get_format() & ~GLUI_TREEPANEL_SHOW_ROOT);
    if (!(get_format() & (GLUI_TREEPANEL_ENABLE_BAR | GLUI_TREEPANEL_DISABLE_BAR)))
        branch->bar_ = bar_;
    copy_color(branch->bar_color_, bar_color_);
    copy_color(branch->level_color_, level_color_);
    branch->redraw();
}

GLUI_Tree *GLUI_TreePanel::ab(const char *name, GLUI_Tree *root)
{
    if (root && holds(root))
        resetToRoot(root);
    auto *branch = new GLUI_Tree(curr_root_, name);
    curr_root_ = branch;
    curr_branch_ = nullptr;
    return branch;
}

void GLUI_TreePanel::fb(GLUI_Tree *branch)
{
    GLUI_Tree *done = branch && branch != this && holds(branch) ? branch : as_branch(curr_root_);
    if (!done)
        return;
    auto *parent = dynamic_cast<GLUI_Panel *>(done->get_parent());
    curr_root_ = parent && holds(parent) ? parent : this;
    curr_branch_ = done;
}

void GLUI_TreePanel::db(GLUI_Tree *branch)
{
    GLUI_Tree *gone = branch && branch != this && holds(branch) ? branch : as_branch(curr_root_);
    if (!gone)
        return;
    auto *parent = dynamic_cast<GLUI_Panel *>(gone->get_parent());
    if (!parent || !holds(parent))
        return;
    if (curr_root_ == gone || within(curr_root_, gone))
        curr_root_ = parent;
    curr_branch_ = nullptr;
    // Out of reach first, so that the focus and any press in it end within
    // this call; then out of the tree, kept alive for the program's pointers.
    gone->hide();
    if (std::unique_ptr<GLUI_Control> kept = parent->release(gone)) {
        // No layout reaches it again: it and what it holds are off the screen.
        kept->fold();
        removed_.push_back(std::move(kept));
    }
}

void GLUI_TreePanel::descendBranch(GLUI_Panel *root)
{
    GLUI_Panel *at = root && holds(root) ? root : curr_root_;
    for (;;) {
        const std::vector<GLUI_Tree *> branches = branches_in(at);
        if (branches.empty())
            break;
        at = branches.back();
    }
    curr_root_ = at;
    curr_branch_ = nullptr;
}

void GLUI_TreePanel::resetToRoot(GLUI_Panel *new_root)
{
    curr_root_ = new_root && holds(new_root) ? new_root : this;
    curr_branch_ = nullptr;
}

void GLUI_TreePanel::next()
{
    std::vector<GLUI_Tree *> order;
    all_branches(this, order);
    const auto at = std::find(order.begin(), order.end(), curr_root_);
    if (curr_root_ == this)
        curr_root_ = order.empty() ? static_cast<GLUI_Panel *>(this) : order.front();
    else if (at == order.end() || at + 1 == order.end())
        curr_root_ = this;
    else
        curr_root_ = *(at + 1);
    curr_branch_ = nullptr;
}

void GLUI_TreePanel::refresh()
{
    if (glui)
        glui->layout_changed();
    redraw();
}

void GLUI_TreePanel::expand_all()
{
    std::vector<GLUI_Tree *> order;
    all_branches(this, order);
    for (GLUI_Tree *t : order)
        t->open();
    if (shows_root())
        open();
}

void GLUI_TreePanel::collapse_all()
{
    std::vector<GLUI_Tree *> order;
    all_branches(this, order);
    // The deepest first, so that nothing is closed inside a closed branch
    // twice over; the order changes nothing the user sees.
    for (auto t = order.rbegin(); t != order.rend(); ++t)
        (*t)->close();
}

void GLUI_TreePanel::update_all()
{
    std::vector<GLUI_Tree *> order;
    all_branches(this, order);
    for (GLUI_Tree *t : order)
        formatNode(t);
    refresh();
}

bool GLUI_TreePanel::children_shown(bool all_open) const
{
    return shows_root() ? GLUI_Rollout::children_shown(all_open) : true;
}

GLUI_Container::Insets GLUI_TreePanel::insets(const GLUI_Internal::Metrics &m) const
{
    return shows_root() ? GLUI_Tree::insets(m) : GLUI_Panel::insets(m);
}

Size GLUI_TreePanel::measure(const GLUI_Internal::Metrics &m, bool all_open) const
{
    return shows_root() ? GLUI_Rollout::measure(m, all_open) : GLUI_Panel::measure(m, all_open);
}

void GLUI_TreePanel::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    if (shows_root()) {
        GLUI_Rollout::place(r, m);
    } else {
        // No header: the rollout's parts stay empty, out of reach.
        GLUI_Control::fold();
        GLUI_Container::place(r, m);
    }
    // The headers shown, numbered top to bottom for the stripes.
    int row = 0;
    if (shows_root())
        row_ = row++;
    std::function<void(GLUI_Container *)> number_rows = [&](GLUI_Container *c) {
        for (const auto &child : c->children()) {
            if (dynamic_cast<GLUI_TreePanel *>(child.get()) || !child->is_visible())
                continue;
            if (GLUI_Tree *t = as_branch(child.get())) {
                t->row_ = row++;
                if (!t->is_open())
                    continue;
            }
            if (auto *inner = dynamic_cast<GLUI_Container *>(child.get()))
                number_rows(inner);
        }
    };
    number_rows(this);
}

GLUI_Control *GLUI_TreePanel::hit(int x, int y)
{
    return shows_root() ? GLUI_Rollout::hit(x, y) : GLUI_Container::hit(x, y);
}

bool GLUI_TreePanel::handle(const GLUI_Internal::Event &e)
{
    return shows_root() && GLUI_Tree::handle(e);
}

void GLUI_TreePanel::draw(GLUI_Internal::Painter &p) const
{
    if (shows_root())
        draw_tree(p);
    else
        GLUI_Panel::draw(p);
}
