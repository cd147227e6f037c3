// GoogleTest glue: waits and picture checks that fail with a message saying
// what did arrive, and keep the picture that was wrong.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "vtest/image.h"
#include "vtest/process.h"
#include "vtest/xclient.h"

namespace vtest {

// "Suite.Test" (or "Suite/Test.Param/0") of the running test, made safe for
// a file name.
inline std::string current_test_name()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    for (char &c : name)
        if (c == '/' || c == ' ')
            c = '_';
    return name;
}

// Waits until the program's output from byte `from` on contains `needle`.
inline ::testing::AssertionResult output_arrives(Process &process, const std::string &needle,
                                                 Millis timeout = patience, std::size_t from = 0)
{
    if (process.wait_for_output(needle, timeout, from))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "waited " << timeout.count() << " ms for " << visible(needle) << " after byte "
           << from << "; it did not come.\n"
           << process.describe();
}

// A picture check: returns an empty string when the picture is right,
// otherwise what is wrong with it.
using ImageCheck = std::function<std::string(const Image &)>;

// Saves `image` as the next failure picture of the running test and returns
// the file's path.
inline std::string save_failure_picture(const Image &image)
{
    static std::map<std::string, int> saved;  // pictures kept per test so far
    const std::string test = current_test_name();
    const int n = ++saved[test];
    const std::string path = artifact_path(n == 1 ? test : test + "-" + std::to_string(n));
    write_png(image, path);
    return path;
}

inline ::testing::AssertionResult image_passes(const Image &image, const ImageCheck &check)
{
    const std::string problem = check(image);
    if (problem.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problem << "\npicture saved to "
                                         << save_failure_picture(image);
}

// Grabs the window again and again until its picture passes `check`; on
// timeout, fails with the last problem found and keeps the last picture.
inline ::testing::AssertionResult picture_becomes(XClient &client, Window window,
                                                  const ImageCheck &check,
                                                  Millis timeout = patience)
{
    Image last;
    std::string problem = "no picture could be read";
    const bool ok = wait_until(
        [&] {
            if (!client.exists(window)) {
                problem = "the window is gone";
                return true;  // it will not come back
            }
            try {
                last = client.grab(window);
            } catch (const std::exception &e) {
                problem = e.what();
                return false;
            }
            problem = check(last);
            return problem.empty();
        },
        timeout, Millis{50});
    if (ok && problem.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "after " << timeout.count() << " ms the picture is still wrong: " << problem;
    if (last.width() > 0)
        failure << "\npicture saved to " << save_failure_picture(last);
    return failure;
}

}  // namespace vtest
