#pragma once

#include "OvGlWindowTestSupport.h"

#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvTreeViewItem.h"

#include <QtTest>

#include <algorithm>

// A pixel of the colour map's rainbow, not the black background, the white axes or grey.
inline bool ovMagColoured(QRgb p)
{
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60;
}

// What the magnetics tests in real windows share: a shown main window with a data tree
// and a project, windows of the route's one kind, and data nodes shown in them.
class OvMagWindowFixture
{
public:
    OvMagWindowFixture()
    {
        m_main = std::make_unique<OvTestMainWindow>();
        m_data = new OvTestTree(1, true, m_main.get());
        m_main->resize(1000, 800);
        m_main->show();
        m_project = std::make_unique<OvUiTestProject>();
    }
    ~OvMagWindowFixture()
    {
        Reset();
        m_project.reset();
    }

    bool IsExposed() { return QTest::qWaitForWindowExposed(m_main.get()); }
    // The project's folder, for survey files a test writes.
    QString folder() const { return m_project->folder(); }

    // A new maximised window of the given type, once its view is exposed and the window
    // laid out; null otherwise.
    template <class Window, class Viewer>
    Window* Open(qint64 type, qint64 id, Viewer* (*viewerOf)(Window*))
    {
        auto* window = dynamic_cast<Window*>(GetMdiWindowsManager()->SlotNewWindow(type, id));
        if (!window)
            return nullptr;
        return ovShowMaximized(window, viewerOf(window)) ? window : nullptr;
    }

    // A tree node for the object, shown in the window's view.
    OvObjNode* Show(OvWindowBase* window, OvObject* object)
    {
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("object"), object->GetID())->GetEmbedNode();
        node->SetEmbedObject(object);
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        return node;
    }

    void Reset()
    {
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_data->clear();
    }

private:
    std::unique_ptr<OvTestMainWindow> m_main;
    OvTestTree* m_data = nullptr;
    std::unique_ptr<OvUiTestProject> m_project;
};
