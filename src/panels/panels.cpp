/*
 * Builds the two control subwindows inside the main window and ties their controls to fields of
 * the viewer record. GLUI keeps the address of each field it is given, writes a change straight
 * into it, then calls control_event where that was passed. build_panels uses viewer.main_window,
 * so it must run after glutCreateWindow.
 */
#include "panels/panels.h"

#include <GL/glui.h>

#include "panels/control_ids.h"
#include "viewer/viewer_state.h"

// The left subwindow: what is drawn and how.
static void build_left_panel(GLUI *glui)
{
    GLUI_Panel *properties = glui->add_panel("Object Properties", GLUI_PANEL_EMBOSSED);
    // With no callback, a change of this box or the next is not logged; it shows when the scene is
    // next drawn.
    glui->add_checkbox_to_panel(properties, "Draw", &viewer.show_object, -1, nullptr);
    glui->add_checkbox_to_panel(properties, "Wireframe", &viewer.wireframe, -1, nullptr);
    glui->add_separator_to_panel(properties);

    GLUI_Listbox *colors = glui->add_listbox_to_panel(properties, "Color", &viewer.color_index,
                                                      COLOR_LISTBOX_ID, control_event);
    static const char *const color_names[] = {"Black", "Blue",       "Cyan",    "Dark Grey",
                                              "Grey",  "Green",      "Light Grey", "Magenta",
                                              "Orange", "Pink",      "Red",     "White",
                                              "Yellow"};
    // Ids start at 1 to match the rows of color_table in control_event.cpp: "Blue", at i = 1, gets
    // id 2 and so row 2. Reordering the names means reordering that table too.
    for (int i = 0; i < 13; ++i)
        colors->add_item(i + 1, color_names[i]);
    colors->set_int_val(12);

    GLUI_Rollout *types = glui->add_rollout("Object Type", 1);
    GLUI_RadioGroup *group =
        glui->add_radiogroup_to_panel(types, &viewer.object_type, OBJECT_TYPE_ID, control_event);
    static const char *const type_names[] = {"Cube",        "Sphere",      "Cone",
                                             "Torus",       "Dodecahedron", "Octahedron",
                                             "Tetrahedron", "Icosahedron", "Teapot"};
    // GLUI numbers the buttons from 0 in the order they are added and stores that number in
    // object_type, so this order must match draw_scene_object: Torus is 3, drawn by cases 6 and 7.
    for (const char *name : type_names)
        glui->add_radiobutton_to_group(group, name);

    glui->add_button("Quit", QUIT_ID, control_event);
}

// The bottom subwindow: where and how the object is placed.
static void build_bottom_panel(GLUI *glui)
{
    GLUI_Panel *moves = glui->add_panel("", GLUI_PANEL_EMBOSSED);
    GLUI_Translation *xy = glui->add_translation_to_panel(
        moves, "Translation XY", GLUI_TRANSLATION_XY, viewer.translate_xy, TRANSLATION_XY_ID,
        control_event);
    xy->set_speed(0.005f);
    glui->add_column_to_panel(moves, 0);
    GLUI_Translation *z = glui->add_translation_to_panel(
        moves, "Translation Z", GLUI_TRANSLATION_Z, &viewer.translate_z, TRANSLATION_Z_ID,
        control_event);
    z->set_speed(0.005f);

    glui->add_column(0);

    GLUI_Panel *turns = glui->add_panel("", GLUI_PANEL_EMBOSSED);
    glui->add_rotation_to_panel(turns, "Rotation", viewer.rotation, ROTATION_ID, control_event);
    glui->add_column_to_panel(turns, 0);
    GLUI_Spinner *scale = glui->add_spinner_to_panel(turns, "Scale", GLUI_SPINNER_FLOAT,
                                                     &viewer.scale, SCALE_ID, control_event);
    // Values beyond the limits are pinned to them; a negative scale mirrors the object through its
    // origin.
    scale->set_float_limits(-4.0f, 4.0f, GLUI_LIMIT_CLAMP);
    scale->set_alignment(GLUI_ALIGN_CENTER);
}

void build_panels()
{
    // GLUI has idle work of its own, so the handler is registered through GLUI_Master, not
    // glutIdleFunc.
    GLUI_Master.set_glutIdleFunc(idle);
    viewer.bottom_panel = GLUI_Master.create_glui_subwindow(viewer.main_window, GLUI_SUBWINDOW_BOTTOM);
    viewer.left_panel = GLUI_Master.create_glui_subwindow(viewer.main_window, GLUI_SUBWINDOW_LEFT);
    build_left_panel(viewer.left_panel);
    build_bottom_panel(viewer.bottom_panel);
    // Tells GLUI which window to redraw when a control of this panel changes.
    viewer.bottom_panel->set_main_gfx_window(viewer.main_window);
    viewer.left_panel->set_main_gfx_window(viewer.main_window);
}
