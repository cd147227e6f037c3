#include "host.h"

#include <chrono>
#include <utility>

namespace GLUI_Internal {

// The clock the repeat goes by, unless a host keeps its own.
double Host::now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Host::offer_selection(Selection which, std::string_view utf8)
{
    return the_selections().offer(which, utf8);
}

void Host::request_selection(Selection which, std::size_t room, PasteDone done)
{
    the_selections().request(which, room, std::move(done));
}

}  // namespace GLUI_Internal
