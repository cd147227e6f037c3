#include "host.h"

#include <chrono>

namespace GLUI_Internal {

// The clock the repeat goes by, unless a host keeps its own.
double Host::now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace GLUI_Internal
