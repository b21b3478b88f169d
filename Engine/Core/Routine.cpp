/*
 * Lets one routine await another by noting the child's address in the promise and suspending the
 * parent.
 */
#include "Engine/Core/Routine.h"

namespace Engine {

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    wait = {Wait::Kind::Child};
    pendingChild = &child;
    return {};
}

} // namespace Engine
