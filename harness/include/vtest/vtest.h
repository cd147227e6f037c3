// Everything a GoogleTest test of a real program in a private X server needs.
// Code without GoogleTest (tools) includes the headers it uses one by one.
#pragma once

#include "vtest/check.h"
#include "vtest/image.h"
#include "vtest/layout.h"
#include "vtest/openbox.h"
#include "vtest/process.h"
#include "vtest/text.h"
#include "vtest/wait.h"
#include "vtest/xclient.h"
#include "vtest/xvfb.h"
