// What the library's values look like from outside: the rotation matrices
// the arcball reports, and the numbers the viewer logs with "%f".
#pragma once

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace glui_testing {

// What "%f" prints for `micro` millionths, worked out in whole numbers so
// that the expectation owes nothing to floating point.
inline std::string micro_f6(long long micro)
{
    const long long magnitude = micro < 0 ? -micro : micro;
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld.%06lld", micro < 0 ? "-" : "", magnitude / 1000000,
                  magnitude % 1000000);
    return text;
}

// What "%f" prints for `v` (a float is printed as the double it widens to).
inline std::string f6(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

// Whether a 4 x 4 matrix (column-major, as OpenGL and the arcball keep it)
// is a rotation: orthonormal columns of its 3 x 3 part with determinant 1,
// and the fourth row and column (0, 0, 0, 1) exactly.
// "" for a rotation, else what is wrong. The dot products of the columns
// and the determinant may be off by `tolerance`.
template <class Real>
std::string rotation_problem(const Real *m, double tolerance)
{
    auto at = [m](int row, int col) { return static_cast<double>(m[col * 4 + row]); };
    std::ostringstream problem;
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) {
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += at(k, i) * at(k, j);
            if (std::fabs(dot - (i == j ? 1.0 : 0.0)) > tolerance)
                problem << "columns " << i << " and " << j << " have dot product " << dot << "; ";
        }
    for (int i = 0; i < 3; ++i)
        if (at(3, i) != 0.0 || at(i, 3) != 0.0)
            problem << "row or column " << i << " has a translation or projection part; ";
    if (at(3, 3) != 1.0)
        problem << "element 15 is " << at(3, 3) << "; ";
    const double det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                       at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                       at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    if (std::fabs(det - 1.0) > tolerance)
        problem << "determinant " << det;
    return problem.str();
}

}  // namespace glui_testing
