/*
 * Reads two offsets and a z value from three text fields and hands them out as doubles. Pressing
 * OK runs accept, which refuses bad text first, then puts the parsed z through the check set by
 * SetZCheck, and closes the dialog only when both let it pass. The check therefore has to be set
 * before the dialog runs, and GetValues is called after it.
 */
#include "OvDlgCalSurfaceValue.h"

#include "OvNumberField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OvDlgCalSurfaceValue::OvDlgCalSurfaceValue(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Surface Calculation"));
    resize(281, 151);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Input x, y and z value"), this));
    auto* validator = new OvDoubleFieldValidator(this);
    auto edit = [this, validator](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setValidator(validator);
        return e;
    };
    m_x = edit("TxtXOffset");
    m_y = edit("TxtYOffset");
    m_z = edit("TxtZOffset");
    auto* align = new QLineEdit(this);
    align->setObjectName(QStringLiteral("TxtAlign"));
    align->hide();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("X "), this), 0, 0);
    grid->addWidget(m_x, 0, 1);
    grid->addWidget(new QLabel(tr("Y "), this), 0, 2);
    grid->addWidget(m_y, 0, 3);
    grid->addWidget(new QLabel(tr("Z "), this), 1, 0);
    grid->addWidget(m_z, 1, 1);
    grid->addWidget(new QLabel(this), 1, 2);
    grid->addWidget(align, 1, 3);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::released, this, &QDialog::accept);
    connect(cancel, &QPushButton::released, this, &QDialog::reject);
}

OvDlgCalSurfaceValue::~OvDlgCalSurfaceValue() = default;

bool OvDlgCalSurfaceValue::GetValues(double& x, double& y, double& z) const
{
    // Parsing into a local array keeps the outputs unchanged when a later field fails: with a bad
    // z, x and y are not assigned either. A field of blanks counts as empty.
    double read[3] = {0, 0, 0};
    const QLineEdit* fields[3] = {m_x, m_y, m_z};
    for (int i = 0; i < 3; ++i) {
        if (fields[i]->text().trimmed().isEmpty())
            continue;
        bool ok = false;
        read[i] = OvNumberField::Value(fields[i], &ok);
        if (!ok)
            return false;
    }
    x = read[0];
    y = read[1];
    z = read[2];
    return true;
}

void OvDlgCalSurfaceValue::accept()
{
    if (OvNumberField::FocusRefused(this))
        return;
    double x = 0, y = 0, z = 0;
    // Without a check, why stays empty and the dialog closes. An empty z field reaches the check
    // as 0, so a check against small divisors refuses it.
    const QString why = m_zCheck && GetValues(x, y, z) ? m_zCheck(z) : QString();
    if (!why.isEmpty()) {
        m_z->setFocus(Qt::OtherFocusReason);
        OvNumberField::ShowRefusal(m_z, why);
        return;
    }
    QDialog::accept();
}
