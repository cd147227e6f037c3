// A GLUT program that copies and pastes through the panel library's X
// selections service, for the X tests against other clients (xclip, and a
// stub owner of the test's own). One window, "selection demo"; keys in it:
//   c  offers the text on CLIPBOARD   p  offers it on PRIMARY
//   h  offers the huge text (--huge bytes of a..z) on CLIPBOARD
//   g  gives CLIPBOARD up             o  prints what the program owns
//   v  pastes CLIPBOARD in --room bytes, b in --big-room bytes
//   m  pastes PRIMARY in --room bytes
//   z  prints "alive": the program answers keys
// Prints "drawn" after the first frame, "offered WHICH 1|0", "owns
// clipboard=0|1 primary=0|1", and for each paste, when it ends:
//   pasted WHICH STATUS BYTES FNV [text=TEXT]
// with the text's FNV-1a hash in hex and the text itself when it is short.
// Options: --text=T (UTF-8), --room=N, --big-room=N, --huge=N.
#include <GL/freeglut.h>

#include <stdio.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "selections.h"

namespace {

std::string text = "h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC";
std::size_t room = 1000;
std::size_t big_room = std::size_t{8} << 20;
std::size_t huge = std::size_t{5} << 20;
bool drawn = false;

std::uint32_t fnv(const std::string &s)
{
    std::uint32_t h = 2166136261u;
    for (const char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

const char *name_of(GLUI_Internal::Selection s)
{
    return s == GLUI_Internal::Selection::clipboard ? "clipboard" : "primary";
}

void paste(GLUI_Internal::Selection which, std::size_t in_room)
{
    GLUI_Internal::the_selections().request(
        which, in_room, [which](const GLUI_Internal::selection::Pasted &p) {
            printf("pasted %s %s %zu %08x", name_of(which),
                   GLUI_Internal::selection::name_of(p.status), p.text.size(), fnv(p.text));
            if (p.text.size() <= 200 && p.text.find('\n') == std::string::npos)
                printf(" text=%s", p.text.c_str());
            printf("\n");
        });
}

void offer(GLUI_Internal::Selection which, const std::string &t)
{
    printf("offered %s %d\n", name_of(which),
           GLUI_Internal::the_selections().offer(which, t) ? 1 : 0);
}

void keyboard(unsigned char key, int, int)
{
    GLUI_Internal::Selections &s = GLUI_Internal::the_selections();
    switch (key) {
    case 'c': offer(GLUI_Internal::Selection::clipboard, text); break;
    case 'p': offer(GLUI_Internal::Selection::primary, text); break;
    case 'h': {
        std::string t(huge, 'a');
        for (std::size_t i = 0; i < huge; ++i)
            t[i] = static_cast<char>('a' + i % 26);
        offer(GLUI_Internal::Selection::clipboard, t);
        break;
    }
    case 'g':
        s.give_up(GLUI_Internal::Selection::clipboard);
        printf("gave up clipboard\n");
        break;
    case 'o':
        printf("owns clipboard=%d primary=%d\n",
               s.owns(GLUI_Internal::Selection::clipboard) ? 1 : 0,
               s.owns(GLUI_Internal::Selection::primary) ? 1 : 0);
        break;
    case 'v': paste(GLUI_Internal::Selection::clipboard, room); break;
    case 'b': paste(GLUI_Internal::Selection::clipboard, big_room); break;
    case 'm': paste(GLUI_Internal::Selection::primary, room); break;
    case 'z': printf("alive\n"); break;
    default: break;
    }
}

void display()
{
    glClearColor(0.2f, 0.3f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    if (!drawn) {
        drawn = true;
        printf("drawn\n");
    }
}

bool option(const char *arg, const char *name, const char **value)
{
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=')
        return false;
    *value = arg + n + 1;
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    glutInit(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const char *v = nullptr;
        if (option(argv[i], "--text", &v))
            text = v;
        else if (option(argv[i], "--room", &v))
            room = std::strtoull(v, nullptr, 10);
        else if (option(argv[i], "--big-room", &v))
            big_room = std::strtoull(v, nullptr, 10);
        else if (option(argv[i], "--huge", &v))
            huge = std::strtoull(v, nullptr, 10);
    }
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(200, 120);
    glutCreateWindow("selection demo");
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutMainLoop();
    return 0;
}
