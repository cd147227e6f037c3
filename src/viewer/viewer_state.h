// The one process-wide record of the viewer: window geometry, the drawing
// area left free by the control panels, the scene parameters the controls
// edit, and the handles of the two panel subwindows.
//
// GLUT and GLUI call our handlers without a user pointer, so the record has
// static storage and lives until the process ends. The panel library keeps
// pointers to the live-variable fields, so they must never move.
#pragma once

class GLUI;

struct ViewerState {
    const char *title = "Vellumor";
    int window_width = 512;
    int window_height = 512;
    int window_x = 0;
    int window_y = 0;
    int full_screen = 0;  // build-time switch
    int main_window = 0;  // GLUT identifier of the main window

    int viewport[4] = {0, 0, 0, 0};  // x, y, width, height last given to glViewport

    // Live variables of the panel controls; their types are those the
    // controls write.
    int show_object = 1;
    int wireframe = 1;
    int color_index = 12;              // White in the colour table
    float color[3] = {1.0f, 1.0f, 1.0f};
    int object_type = 0;               // 0 Cube ... 8 Teapot
    float translate_xy[2] = {0.0f, 0.0f};
    float translate_z = 0.0f;
    float rotation[16] = {1, 0, 0, 0,  // column-major, as glMultMatrixf takes it
                          0, 1, 0, 0,
                          0, 0, 1, 0,
                          0, 0, 0, 1};
    float scale = 1.0f;

    GLUI *bottom_panel = nullptr;
    GLUI *left_panel = nullptr;

    // The input log's idea of the pointer (src/input): whether the last
    // crossing logged was into the drawing area, and whether GLUT has since
    // reported an entry that is not yet known to be real.
    int pointer_in_area = 0;
    int entry_pending = 0;
};

extern ViewerState viewer;

// Start-up pieces (start_up_steps.cpp).
// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed.
void open_standard_descriptors();
void center_window();
void init_rendering();
void idle();

// Scene (scene.cpp).
void display();
void draw_scene_object();
void reshape(int width, int height);
