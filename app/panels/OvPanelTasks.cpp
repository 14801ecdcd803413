/*
 * Stacks the tasks tree below a column of four buttons that are built and connected but then
 * hidden, so the tree is what the user sees. One local table pairs each button's text with its
 * slot, and one loop works through it.
 */
#include "OvPanelTasks.h"

#include "OvPanelForm.h"
#include "OvTaskTreeView.h"

#include <QPushButton>
#include <QVBoxLayout>

OvPanelTasks::OvPanelTasks(QWidget* parent) : QWidget(parent)
{
    QGridLayout* layout = OvPanelForm::SetUp(this, QStringLiteral("OvPanelTasksClass"), QSize(212, 327), tr("Form"));
    auto* buttons = new QVBoxLayout;
    const struct
    {
        // QT_TR_NOOP only marks the text for the translation tools; tr() looks the translation up
        // when the button is made.
        const char* text;
        void (OvPanelTasks::*slot)();
    } entries[] = {
        {QT_TR_NOOP("Load Prev-Stack Segy"), &OvPanelTasks::slotLoadPrevStackSegy},
        {QT_TR_NOOP("Load Post-Stack Segy"), &OvPanelTasks::slotLoadPostStackSegy},
        {QT_TR_NOOP("Scattered Data Griding"), &OvPanelTasks::slotScatteredDataGriding},
        {QT_TR_NOOP("Scattered Data Triangulation"), &OvPanelTasks::slotScatteredDataTriangulation},
    };
    for (const auto& entry : entries) {
        auto* button = new QPushButton(tr(entry.text), this);
        button->setMinimumHeight(40);
        connect(button, &QPushButton::clicked, this, entry.slot);
        buttons->addWidget(button);
        // A child hidden explicitly stays hidden when the panel is shown, and the layout gives it
        // no room.
        button->hide();
    }
    layout->addLayout(buttons, 0, 0);
    m_pTree = new OvTaskTreeView(this);
    m_pTree->setHeaderLabel(QStringLiteral("1"));
    OvPanelForm::Place(m_pTree, QStringLiteral("treeWidget"), layout, 1);
}

void OvPanelTasks::slotLoadPrevStackSegy()
{
}

void OvPanelTasks::slotLoadPostStackSegy()
{
}

void OvPanelTasks::slotScatteredDataGriding()
{
}

void OvPanelTasks::slotScatteredDataTriangulation()
{
}
