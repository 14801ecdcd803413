#pragma once

#include <memory>
#include <vector>

// Lists of raw pointers that own what they point to: the form in which the line
// and surface data hand their items to callers, who read and edit them in place.

// Deletes every item and empties the list.
template <class T>
void OvDeleteAll(std::vector<T*>& items)
{
    for (T* item : items)
        delete item;
    items.clear();
}

// Appends a deep copy of every item of from to to.
template <class T>
void OvAppendCopies(const std::vector<T*>& from, std::vector<T*>& to)
{
    to.reserve(to.size() + from.size());
    for (const T* item : from)
        to.push_back(std::make_unique<T>(*item).release());
}

// Hands every item of from over to to, in order; from is left empty.
template <class T>
void OvAppendReleased(std::vector<std::unique_ptr<T>>& from, std::vector<T*>& to)
{
    to.reserve(to.size() + from.size());
    for (std::unique_ptr<T>& item : from)
        to.push_back(item.release());
    from.clear();
}
