#pragma once

#include <QProgressBar>

// The status-bar progress bar of the main window.
class OvProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit OvProgressBar(QWidget* parent = nullptr);
};
