// The identifiers the panel controls report to control_event.
#pragma once

enum {
    COLOR_LISTBOX_ID = 0,
    OBJECT_TYPE_ID = 1,
    TRANSLATION_XY_ID = 2,
    TRANSLATION_Z_ID = 3,
    ROTATION_ID = 4,
    SCALE_ID = 5,
    QUIT_ID = 6,
};
