/*
 * Logs what the panel controls change. GLUI writes a control's new value into the viewer record
 * before it calls control_event, which reads it back from there and, for the colour list, also
 * copies the matching table row into the drawing colour. Nothing is redrawn here: display() picks
 * up the new values when it next runs.
 */
#include <stdio.h>
#include <stdlib.h>

#include "panels/control_ids.h"
#include "panels/panels.h"
#include "viewer/viewer_state.h"

// Indexed by the colour listbox's item id; row 0 is unused.
static const float color_table[14][3] = {
    {0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f},                           // 1 Black
    {0.0f, 0.0f, 1.0f},                           // 2 Blue
    {0.0f, 1.0f, 1.0f},                           // 3 Cyan
    {64.0f / 255, 64.0f / 255, 64.0f / 255},      // 4 Dark Grey
    {128.0f / 255, 128.0f / 255, 128.0f / 255},   // 5 Grey
    {0.0f, 1.0f, 0.0f},                           // 6 Green
    {192.0f / 255, 192.0f / 255, 192.0f / 255},   // 7 Light Grey
    {192.0f / 255, 64.0f / 255, 192.0f / 255},    // 8 Magenta
    {1.0f, 192.0f / 255, 64.0f / 255},            // 9 Orange
    {1.0f, 0.0f, 1.0f},                           // 10 Pink
    {1.0f, 0.0f, 0.0f},                           // 11 Red
    {1.0f, 1.0f, 1.0f},                           // 12 White
    {1.0f, 1.0f, 0.0f},                           // 13 Yellow
};

void print_matrix(const float m[16])
{
    // For a 90 degree turn about z the first line reads 0 1 0 0, which is the matrix's first
    // column, not its first row.
    for (int i = 0; i < 4; ++i)
        printf("%f\t%f\t%f\t%f\t\n", m[4 * i], m[4 * i + 1], m[4 * i + 2], m[4 * i + 3]);
}

void control_event(int id)
{
    printf("GLUI: ");
    switch (id) {
    case COLOR_LISTBOX_ID:
        printf("Color List box item changed: ");
        // An index outside the listed colours leaves the drawing colour as it was, though the
        // index is still logged below.
        if (viewer.color_index >= 1 && viewer.color_index <= 13) {
            viewer.color[0] = color_table[viewer.color_index][0];
            viewer.color[1] = color_table[viewer.color_index][1];
            viewer.color[2] = color_table[viewer.color_index][2];
        }
        printf("Item %d selected.\n", viewer.color_index);
        break;
    case OBJECT_TYPE_ID:
        printf("Radio Button %d selected.\n", viewer.object_type);
        break;
    case TRANSLATION_XY_ID:
        printf("Translating X and Y coordinates: ");
        printf("X: %f, Y: %f.\n", viewer.translate_xy[0], viewer.translate_xy[1]);
        break;
    case TRANSLATION_Z_ID:
        printf("Translating Z coordinate: ");
        printf("Z: %f.\n", viewer.translate_z);
        break;
    case ROTATION_ID:
        printf("Rotating archball!\n");
        print_matrix(viewer.rotation);
        break;
    case SCALE_ID:
        printf("Scaling Object: %f.\n", viewer.scale);
        break;
    case QUIT_ID:
        printf("Quit Button clicked... Exit!\n");
        // exit does not return, so no break is needed; the status is 1, as for Escape in
        // keyboard().
        exit(1);
    default:
        break;  // the prefix stands alone
    }
}
