/*
 * Builds a small dialog that asks for a continuation direction and a level. The constructor
 * creates the controls and sets the defaults, upward at level 1. After the dialog is accepted, the
 * caller reads the choice with GetContinuationSetting.
 */
#include "OvPageContinuationSetting.h"

#include "OvNumberField.h"
#include "OvSpinBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumWidth(200);
    return line;
}

} // namespace

OvPageContinuationSetting::OvPageContinuationSetting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OvPageContinuationSettingClass"));
    setWindowTitle(QStringLiteral("OvPageContinuationSetting"));
    resize(370, 196);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Continuation Type"), this), 0, 0);
    grid->addWidget(separator(this), 0, 1);
    auto* types = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other, so no button group is needed.
    radUpward = new QRadioButton(tr("Upward Continuation"), this);
    radDownword = new QRadioButton(tr("Downword Continuation"), this);
    types->addWidget(radUpward);
    types->addWidget(radDownword);
    types->addStretch();
    grid->addLayout(types, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Continuation Level"), this), 2, 0);
    grid->addWidget(separator(this), 2, 1);
    auto* level = new QHBoxLayout;
    spinLevel = new OvSpinBox(this);
    spinLevel->setMinimumWidth(60);
    level->addStretch();
    level->addWidget(spinLevel);
    level->addStretch();
    grid->addLayout(level, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    BtnOK = new QPushButton(tr("OK"), this);
    BtnCancel = new QPushButton(tr("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 0, 1, 2);

    // The range comes first, because a spin box clamps setValue to the range it has at that
    // moment.
    spinLevel->setRange(1, 4);
    spinLevel->setValue(1);
    radUpward->setChecked(true);
    // OK closes the dialog only if FocusRefused does not object; otherwise it stays open with its
    // entries.
    connect(BtnOK, &QPushButton::released, this, [this] {
        if (!OvNumberField::FocusRefused(this))
            accept();
    });
    // Cancel closes the dialog like Escape does.
    connect(BtnCancel, &QPushButton::released, this, &QDialog::reject);
}

OvPageContinuationSetting::~OvPageContinuationSetting() = default;

// Reads the controls as they stand and returns true even after Cancel, so the caller must check
// the dialog's result. One radio button is checked from the start, so "not upward" means downward.
bool OvPageContinuationSetting::GetContinuationSetting(bool& upward, int& level) const
{
    upward = radUpward->isChecked();
    level = spinLevel->value();
    return true;
}
