// Shared fixture for the viewer's unit tests: every test starts from the
// viewer record as it was, an empty call log and default fake settings, and
// leaves them that way.
#pragma once

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "fake_glut_gl.h"
#include "viewer/viewer_state.h"

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = viewer;
        gl_fake::reset();
    }

    void TearDown() override
    {
        viewer = saved_;
        gl_fake::reset();
    }

    // Runs f and returns the bytes it wrote to standard output. stdout may be
    // fully or line buffered depending on where it goes, so both ends flush.
    template <class F>
    static std::string stdout_of(F f)
    {
        fflush(stdout);
        ::testing::internal::CaptureStdout();
        f();
        fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    static std::vector<gl_fake::Call> calls() { return gl_fake::calls(); }

private:
    ViewerState saved_;
};
