#include "host.h"

#include <chrono>

namespace glui {

// The clock the repeat goes by, unless a host keeps its own.
double Host::now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace glui
