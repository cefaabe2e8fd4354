#pragma once
// Reads of test results that fail the test instead of reading past the end
// of a list: a test that goes on after such a failure reads a default value.
#include <gtest/gtest.h>

namespace testkit {

// The last item of a list the test reads back (tips shown, requests seen);
// an empty list fails the test and gives a default-made item.
template <class List>
typename List::value_type last(const List& items) {
    if (items.empty()) {
        ADD_FAILURE() << "the list is empty, it has no last item";
        return typename List::value_type{};
    }
    return items.back();
}

}  // namespace testkit
