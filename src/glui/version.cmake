# The one version of Vellumor: the viewer's and the panel library's. Kept
# here, beside the library, so that the library can be built on its own.
# The library's SONAME follows the major number; bump it on any change that
# breaks programs linked against an older build.
set(VELLUMOR_VERSION 0.1.0)
