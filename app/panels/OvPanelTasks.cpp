#include "OvPanelTasks.h"

#include "OvTaskTreeView.h"

#include <QLocale>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

OvPanelTasks::OvPanelTasks(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvPanelTasksClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(212, 327);
    setWindowTitle(tr("Form"));
    auto* layout = new QGridLayout(this);
    auto* buttons = new QVBoxLayout;
    const struct
    {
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
        button->hide();
    }
    layout->addLayout(buttons, 0, 0);
    m_pTree = new OvTaskTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeWidget"));
    m_pTree->setHeaderLabel(QStringLiteral("1"));
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_pTree, 1, 0);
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
