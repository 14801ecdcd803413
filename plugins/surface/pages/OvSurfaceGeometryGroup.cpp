#include "OvSurfaceGeometryGroup.h"

#include "OvNumberField.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* readOnlyBox(const char* name, const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

OvSurfaceGeometryGroup::OvSurfaceGeometryGroup(QWidget* parent) : QGroupBox(tr("Geometry"), parent)
{
    auto* grid = new QGridLayout(this);
    const char* const columns[] = {"Minimum", "Maximum", "Increasment", "Cell Number"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(tr(columns[c]), this), 0, c + 1);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Y"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Z"), this), 3, 0);
    TxtMinX = readOnlyBox("TxtMinX", QStringLiteral("403500"), this);
    TxtMaxX = readOnlyBox("TxtMaxX", QStringLiteral("425600"), this);
    TxtIncreaseX = readOnlyBox("TxtIncreaseX", QStringLiteral("50"), this);
    TxtCellX = readOnlyBox("TxtCellX", QStringLiteral("443"), this);
    TxtMinY = readOnlyBox("TxtMinY", QStringLiteral("4788700"), this);
    TxtMaxY = readOnlyBox("TxtMaxY", QStringLiteral("4800400"), this);
    TxtIncreaseY = readOnlyBox("TxtIncreaseY", QStringLiteral("50"), this);
    TxtCellY = readOnlyBox("TxtCellY", QStringLiteral("235"), this);
    TxtMinZ = readOnlyBox("TxtMinZ", QStringLiteral("1706.8571390555"), this);
    TxtMaxZ = readOnlyBox("TxtMaxZ", QStringLiteral("2048.3785172028"), this);
    QLineEdit* const rows[3][4] = {{TxtMinX, TxtMaxX, TxtIncreaseX, TxtCellX},
                                   {TxtMinY, TxtMaxY, TxtIncreaseY, TxtCellY},
                                   {TxtMinZ, TxtMaxZ, nullptr, nullptr}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (rows[r][c])
                grid->addWidget(rows[r][c], r + 1, c + 1);
        }
    }
    TxtIncreaseX->setEnabled(false);
    TxtIncreaseY->setEnabled(false);

    auto* number = new OvDoubleFieldValidator(this);
    for (QLineEdit* box : {TxtMinX, TxtMaxX, TxtMinY, TxtMaxY, TxtMinZ, TxtMaxZ, TxtIncreaseX, TxtIncreaseY})
        box->setValidator(number);
    auto* count = OvNumberField::UseFieldLocale(new QIntValidator(this));
    count->setBottom(1);
    TxtCellX->setValidator(count);
    TxtCellY->setValidator(count);
}

OvSurfaceGeometryGroup::~OvSurfaceGeometryGroup() = default;
