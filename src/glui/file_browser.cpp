// GLUI_FileBrowser: a panel with a GLUI_List of a folder's entries, on the
// display-free core of directory.h (reading, order, shown names, "..",
// errors, links).
//
//   the user                                the browser
//   Enter or a double click on a folder     reads it and lists it (the first
//     (or "..")                             row current, scrolled to the top);
//                                           refused while changing folders is
//                                           not allowed: nothing happens
//   ... on a file                           chooses it: get_file() is its full
//                                           path, and the callback runs
//   a folder that cannot be read            the list stays as it was and a
//                                           line below it says why, until the
//                                           next folder read
//
// Rows show directory.h's shown names (valid UTF-8, control characters as
// escapes, so a row never breaks), folders with a "/" after the name.
#include "glui_internal.h"

#include "directory.h"

GLUI_FileBrowser::GLUI_FileBrowser(GLUI_Parent parent, const char *name, int frame_type, int id,
                                   GLUI_CB callback)
    : GLUI_Panel(parent, name, frame_type), list(nullptr),
      dir_(std::make_unique<GLUI_Internal::Directory>())
{
    id_ = id;
    callback_ = callback;
    list = new GLUI_List(this, true, -1, &GLUI_FileBrowser::list_chose);
    list->set_click_type(GLUI_DOUBLE_CLICK);
    message_ = new GLUI_StaticText(this, "");
    message_->hide();
    fbreaddir(".");
}

GLUI_FileBrowser::~GLUI_FileBrowser() = default;

void GLUI_FileBrowser::fbreaddir(const char *dir)
{
    const std::string path = dir && *dir ? dir : ".";
    if (dir_->open(path) == GLUI_Internal::Directory::Step::failed) {
        message_->set_text(dir_->error().c_str());
        message_->show();
        return;
    }
    show_folder();
}

const char *GLUI_FileBrowser::get_file() const
{
    return file_.c_str();
}

void GLUI_FileBrowser::set_allow_change_dir(int allow)
{
    dir_->set_allow_change_dir(allow != 0);
}

void GLUI_FileBrowser::set_w(int w)
{
    list->set_w(w);
}

void GLUI_FileBrowser::set_h(int h)
{
    list->set_h(h);
}

const char *GLUI_FileBrowser::message() const
{
    return message_->hidden() ? "" : message_->get_text();
}

void GLUI_FileBrowser::list_chose(GLUI_Control *chosen)
{
    if (auto *browser = dynamic_cast<GLUI_FileBrowser *>(chosen->get_parent()))
        browser->enter(chosen->get_int_val());
}

void GLUI_FileBrowser::enter(int index)
{
    if (index < 0)
        return;
    switch (dir_->enter((std::size_t)index)) {
    case GLUI_Internal::Directory::Step::changed:
        show_folder();
        break;
    case GLUI_Internal::Directory::Step::chosen:
        file_ = dir_->chosen();
        value_changed();
        break;
    case GLUI_Internal::Directory::Step::failed:
        message_->set_text(dir_->error().c_str());
        message_->show();
        break;
    case GLUI_Internal::Directory::Step::refused:
        break;
    }
}

void GLUI_FileBrowser::show_folder()
{
    current_dir = dir_->path();
    list->delete_all();
    const std::vector<GLUI_Internal::DirEntry> &entries = dir_->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GLUI_Internal::DirEntry &e = entries[i];
        if (e.kind == GLUI_Internal::DirEntry::Kind::folder)
            list->add_item((int)i, (e.shown + "/").c_str());
        else
            list->add_item((int)i, e.shown.c_str());
    }
    list->set_int_val(0);
    list->set_start(0);
    message_->set_text("");
    message_->hide();
}
