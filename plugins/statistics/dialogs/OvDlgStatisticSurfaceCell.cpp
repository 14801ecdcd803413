/*
 * Lets the user edit the four counts of a statistics window in a record owned by the caller. The
 * constructor builds the spin boxes and copies the record into them, and the copy back happens in
 * slotOK alone, so Cancel leaves the record as it was. The dialog is registered with the popup
 * manager from the end of construction until destruction.
 */
#include "OvDlgStatisticSurfaceCell.h"

#include "OvNumberField.h"
#include "OvPopupWidgetMgr.h"
#include "OvSpinBox.h"
#include "OvStatSurfaceParam.h"
#include "OvUiPrompts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

OvDlgStatisticSurfaceCell::OvDlgStatisticSurfaceCell(OvStatSurfaceParam* param, QWidget* parent)
    : QDialog(parent), m_param(param)
{
    setWindowTitle(tr("Digital Grid"));
    resize(352, 219);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(tr("Size"), this));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setMinimumWidth(100);
    header->addWidget(rule, 1);
    layout->addLayout(header);

    m_height = addSpin("SpinHeight", 3);
    m_dy = addSpin("SpinDy", 12);
    m_width = addSpin("SpinWidth", 3);
    m_dx = addSpin("SpinDx", 12);
    auto* grid = new QGridLayout;
    auto label = [this](const QString& text, int width) {
        auto* l = new QLabel(text, this);
        l->setMinimumWidth(width);
        return l;
    };
    grid->addWidget(label(tr("Rows"), 30), 0, 0);
    grid->addWidget(m_height, 0, 1);
    grid->setColumnMinimumWidth(2, 20);
    grid->addWidget(label(tr("Number of Pass Rows"), 130), 0, 3);
    grid->addWidget(m_dy, 0, 4);
    grid->addWidget(label(tr("Cols"), 30), 1, 0);
    grid->addWidget(m_width, 1, 1);
    grid->addWidget(label(tr("Number of Pass Cols"), 130), 1, 3);
    grid->addWidget(m_dx, 1, 4);
    layout->addLayout(grid);

    auto* table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("tableWidget"));
    layout->addWidget(table);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The record's values replace the starting values given to addSpin. setValue clips to the
    // range set there, so a stored 1 shows as 3, and OK would then write 3 back.
    m_dx->setValue(m_param->dx);
    m_dy->setValue(m_param->dy);
    m_width->setValue(m_param->width);
    m_height->setValue(m_param->height);
    connect(ok, &QPushButton::released, this, &OvDlgStatisticSurfaceCell::slotOK);
    connect(cancel, &QPushButton::released, this, &QDialog::reject);
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->RegisterWidget(this);
}

OvDlgStatisticSurfaceCell::~OvDlgStatisticSurfaceCell()
{
    // The manager is looked up again instead of being kept, because it may be null by the time the
    // dialog is destroyed.
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->UnregisterWidget(this);
}

QSpinBox* OvDlgStatisticSurfaceCell::addSpin(const char* name, int value)
{
    auto* spin = new OvSpinBox(this);
    spin->setObjectName(QLatin1String(name));
    // The range comes before any value: under QSpinBox's default maximum of 99, a stored 150 would
    // be cut to 99.
    spin->setRange(3, 10000);
    // Steps of 2 from 3 give 3, 5, 7, but a typed even number is still accepted.
    spin->setSingleStep(2);
    spin->setValue(value);
    return spin;
}

void OvDlgStatisticSurfaceCell::slotOK()
{
    if (OvNumberField::FocusRefused(this))
        return;
    // All four are checked before the first write, so a refusal leaves no half-updated record.
    for (QSpinBox* spin : {m_width, m_height, m_dx, m_dy}) {
        if (spin->value() < 3) {
            OvUiPrompts::Critical(this, QStringLiteral("orve"), tr("parameter must large than 2."), QMessageBox::Ok);
            return;
        }
    }
    m_param->width = m_width->value();
    m_param->height = m_height->value();
    m_param->dx = m_dx->value();
    m_param->dy = m_dy->value();
    accept();
}
