#pragma once

#include <QString>

// While it lives, the first time the process opens or looks up the file at path by its name,
// that call is answered from the file as it is, and the file at replacement is then moved over
// path. Code that looks at a file by name and then opens it by name so opens something else
// than it looked at; code that opens the file once and asks the open file reads what it opened.
// Calls made from the test program and from the libraries it loads are seen alike.
class SwapOnFirstTouch
{
public:
    SwapOnFirstTouch(const QString& path, const QString& replacement);
    ~SwapOnFirstTouch();
    SwapOnFirstTouch(const SwapOnFirstTouch&) = delete;
    SwapOnFirstTouch& operator=(const SwapOnFirstTouch&) = delete;

    // Whether the file was touched by its name, and so swapped.
    bool Swapped() const;
};
