#pragma once

#include <QGridLayout>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QWidget>

// The set-up every dock panel shares.
namespace OvPanelForm {

// Names the panel, fixes its locale, first size and title and gives it a grid
// layout; a negative margin keeps the style's spacing and margins.
inline QGridLayout* SetUp(QWidget* panel, const QString& name, const QSize& size, const QString& title, int margin = -1)
{
    panel->setObjectName(name);
    panel->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    panel->resize(size);
    panel->setWindowTitle(title);
    auto* layout = new QGridLayout(panel);
    if (margin >= 0) {
        layout->setSpacing(6);
        layout->setContentsMargins(margin, margin, margin, margin);
    }
    return layout;
}

// Puts the panel's tree or table into its grid at row; its context menu is asked for by signal.
inline void Place(QWidget* view, const QString& name, QGridLayout* layout, int row)
{
    view->setObjectName(name);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(view, row, 0);
}

} // namespace OvPanelForm
