#pragma once

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>

#include <array>

// A checkable action; the dock and tool bar menus are made of them.
inline QAction* OvCheckableAction(const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setCheckable(true);
    return action;
}

// The allow and place entries shared by the dock and the tool bar menus: a non-exclusive
// group of four allow actions and an exclusive group of four place actions, left, right,
// top and bottom. Area is Qt::DockWidgetArea or Qt::ToolBarArea, whose sides have the
// same values (1, 2, 4, 8).
template <typename Area>
class OvAreaActions
{
public:
    using Areas = QFlags<Area>;
    static constexpr int kSides = 4;

    // Both groups become children of owner, their texts pass through the owner's
    // translation, and each action's triggered(bool) goes to the owner's slot for its side.
    template <typename Owner>
    void create(Owner* owner, const std::array<void (Owner::*)(bool), kSides>& allowSlots,
                const std::array<void (Owner::*)(bool), kSides>& placeSlots)
    {
        static const char* const allowTexts[kSides] = {"Allow on Left", "Allow on Right", "Allow on Top",
                                                       "Allow on Bottom"};
        static const char* const placeTexts[kSides] = {"Place on Left", "Place on Right", "Place on Top",
                                                       "Place on Bottom"};
        allowedAreasActions = new QActionGroup(owner);
        allowedAreasActions->setExclusive(false);
        for (int i = 0; i < kSides; ++i) {
            allowActions[i] = OvCheckableAction(Owner::tr(allowTexts[i]), allowedAreasActions);
            QObject::connect(allowActions[i], &QAction::triggered, owner, allowSlots[i]);
        }
        areaActions = new QActionGroup(owner);
        areaActions->setExclusive(true);
        for (int i = 0; i < kSides; ++i) {
            placeActions[i] = OvCheckableAction(Owner::tr(placeTexts[i]), areaActions);
            QObject::connect(placeActions[i], &QAction::triggered, owner, placeSlots[i]);
        }
    }

    // Unchecking movable disables both groups, checking it enables them again.
    void followMovable(QAction* movableAction)
    {
        QObject::connect(movableAction, &QAction::triggered, areaActions, &QActionGroup::setEnabled);
        QObject::connect(movableAction, &QAction::triggered, allowedAreasActions, &QActionGroup::setEnabled);
    }

    // The allow actions, a separator, then the place actions.
    void addTo(QMenu* menu) const
    {
        menu->addActions(allowedAreasActions->actions());
        menu->addSeparator();
        menu->addActions(areaActions->actions());
    }

    // After the allowed areas changed: a place action can be chosen only for an allowed area.
    void allowedChanged(Areas allowed)
    {
        if (!areaActions->isEnabled())
            return;
        for (int i = 0; i < kSides; ++i)
            placeActions[i]->setEnabled(allowed & side(i));
    }

    // After a move to area: every area but the current one may be disallowed.
    void placedIn(Area area)
    {
        if (!allowedAreasActions->isEnabled())
            return;
        for (int i = 0; i < kSides; ++i)
            allowActions[i]->setEnabled(area != side(i));
    }

    // Shows the current and the allowed areas before the menu opens; quietPlace keeps the
    // place actions from signalling while they are checked.
    void update(Area current, Areas allowed, bool quietPlace)
    {
        for (int i = 0; i < kSides; ++i) {
            allowActions[i]->setChecked(allowed & side(i));
            if (allowedAreasActions->isEnabled())
                allowActions[i]->setEnabled(current != side(i));
        }
        for (int i = 0; i < kSides; ++i) {
            const QSignalBlocker blocker(quietPlace ? placeActions[i] : nullptr);
            placeActions[i]->setChecked(current == side(i));
        }
        allowedChanged(allowed);
    }

    QActionGroup* allowedAreasActions = nullptr;
    std::array<QAction*, kSides> allowActions{};
    QActionGroup* areaActions = nullptr;
    std::array<QAction*, kSides> placeActions{};

private:
    static Area side(int i) { return static_cast<Area>(1 << i); }
};
