#pragma once

#include <QWidget>

// A plain widget base with a help hook.
class OvWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OvWidget(QWidget* parent = nullptr);

public slots:
    virtual bool HandleHelper();
};
