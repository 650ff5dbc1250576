/*
 * Holds the application-wide cursor in a function-local static and passes each real change to the
 * installed handler; setting the cursor already in force does nothing and calls no handler.
 */
#include "platform/Screen.h"

#include <utility>

namespace platform {

namespace {

struct TScreenState {
    TCursor cursor = crDefault;
    std::function<void(TCursor)> handler;
};

TScreenState& State() {
    static TScreenState state;
    return state;
}

}  // namespace

TCursor ScreenCursor() {
    return State().cursor;
}

void SetScreenCursor(TCursor cursor) {
    TScreenState& state = State();
    if (cursor == state.cursor) {
        return;
    }
    state.cursor = cursor;
    if (state.handler) {
        state.handler(cursor);
    }
}

void SetScreenCursorHandler(std::function<void(TCursor)> handler) {
    State().handler = std::move(handler);
}

}  // namespace platform
