/*
 * Edits the kriging options and a variogram built from several components. The page works on its
 * own copy of the model: SetPageParameter copies the components in, the slots edit them in place,
 * and GetPageParameters hands out a fresh copy. Each line of the model list points at a component
 * of that copy, so lines and components must be added and removed together. The plot draws from
 * the same copy and only needs a repaint after a change. A change of kriging or drift type also
 * tells the search page how few samples a node may take.
 */
#include "OvPageKriging.h"

#include "OvEstKrig.h"
#include "OvEstKriging.h"
#include "OvEventsLog.h"
#include "OvNumberField.h"
#include "OvPageSearch.h"
#include "OvPageWidgets.h"
#include "OvSheetEstimator2DBase.h"
#include "OvWidgetVariogramModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Passing the list as parent appends the line to it and makes the list its owner. The same type
// serves the catalogue and the model list.
OvListVarioItem::OvListVarioItem(quint32 k, QListWidget* list)
    : QListWidgetItem(OvVario::GetKindName(k), list), kind(k)
{
}

OvListVarioItem::~OvListVarioItem() = default;

OvPageKriging::OvPageKriging(OvSheetEstimator2DBase* sheet)
    : OvPageEstimatorBase(sheet), m_model(std::make_unique<OvVarioVector>())
{
    auto* layout = new QVBoxLayout(this);
    auto* types = new QGridLayout;
    CboKrigType = new QComboBox(this);
    CboKrigType->setObjectName(QStringLiteral("CboKrigType"));
    // The index of each box is stored directly as krigType and driftType, so the order of the
    // entries is part of the data. Simple must stay where OvEstKrigParam::eSimple expects it.
    CboKrigType->addItems({tr("Simple"), tr("Ordinary")});
    CboKrigType->setCurrentIndex(1);
    CboKrigDriftType = new QComboBox(this);
    CboKrigDriftType->setObjectName(QStringLiteral("CboKrigDriftType"));
    CboKrigDriftType->addItems({tr("None"), tr("Linear"), tr("Quadratic")});
    ChkCreateStdDev = new QCheckBox(tr("Create  standard deviation grid"), this);
    ChkCreateStdDev->setObjectName(QStringLiteral("ChkCreateStdDev"));
    TxtStdDevName = new QLineEdit(this);
    TxtStdDevName->setObjectName(QStringLiteral("TxtStdDevName"));
    types->addWidget(new QLabel(tr("Krig Type"), this), 0, 0);
    types->addWidget(CboKrigType, 0, 1);
    types->addWidget(new QLabel(tr("Drift Type"), this), 0, 2);
    types->addWidget(CboKrigDriftType, 0, 3);
    types->addWidget(ChkCreateStdDev, 1, 0, 1, 2);
    types->addWidget(TxtStdDevName, 1, 2, 1, 2);
    layout->addLayout(types);

    auto* lists = new QHBoxLayout;
    auto* catalogue = new QGroupBox(tr("Variogram Components"), this);
    auto* catalogueColumn = new QVBoxLayout(catalogue);
    ListComponents = new QListWidget(catalogue);
    ListComponents->setObjectName(QStringLiteral("ListComponents"));
    catalogueColumn->addWidget(ListComponents);
    lists->addWidget(catalogue);
    auto* buttons = new QVBoxLayout;
    BtnAdd = new QPushButton(tr("Add==>"), this);
    BtnAdd->setObjectName(QStringLiteral("BtnAdd"));
    BtnErase = new QPushButton(tr("<==Erase"), this);
    BtnErase->setObjectName(QStringLiteral("BtnErase"));
    buttons->addStretch();
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnErase);
    buttons->addStretch();
    lists->addLayout(buttons);
    auto* modelGroup = new QGroupBox(tr("Variogram Model"), this);
    auto* modelRow = new QHBoxLayout(modelGroup);
    ListModels = new QListWidget(modelGroup);
    ListModels->setObjectName(QStringLiteral("ListModels"));
    WidgetVariogramModel = new OvWidgetVariogramModel(modelGroup);
    WidgetVariogramModel->setObjectName(QStringLiteral("WidgetVariogramModel"));
    WidgetVariogramModel->setMinimumSize(200, 200);
    modelRow->addWidget(ListModels);
    modelRow->addWidget(WidgetVariogramModel, 1);
    lists->addWidget(modelGroup, 1);
    layout->addLayout(lists, 1);

    auto* details = new QHBoxLayout;
    GroupInfo = new QGroupBox(tr("Model Information"), this);
    GroupInfo->setObjectName(QStringLiteral("GroupInfo"));
    auto* info = new QGridLayout(GroupInfo);
    // These labels are only the starting ones; slotModelsSelChanged renames them to suit the
    // selected component. What stays fixed is the index: 0 edits the scale, 1 the range and 2 the
    // power.
    const QString labels[] = {tr("Scale"), tr("Length(A)"), tr("Power")};
    for (int i = 0; i < 3; ++i) {
        LabInfo[i] = new QLabel(labels[i], GroupInfo);
        LabInfo[i]->setObjectName(QStringLiteral("LabInfo%1").arg(i + 1));
        Txt[i] = new QLineEdit(GroupInfo);
        Txt[i]->setObjectName(QStringLiteral("Txt%1").arg(i + 1));
        OvNumberField::SetDoubleValidator(Txt[i]);
        info->addWidget(LabInfo[i], i, 0);
        info->addWidget(Txt[i], i, 1);
    }
    details->addWidget(GroupInfo);
    GroupAnisotropy = OvPageWidgets::anisotropyGroup(this, SpinRatio, SpinAngle);
    GroupAnisotropy->setObjectName(QStringLiteral("GroupAnisotropy"));
    details->addWidget(GroupAnisotropy);
    details->addWidget(OvPageWidgets::imageLabel(this));
    layout->addLayout(details);

    // No component is selected yet, so there is nothing to edit or erase. slotModelsSelChanged
    // switches these on with the first line.
    GroupInfo->setEnabled(false);
    GroupAnisotropy->setEnabled(false);
    BtnErase->setEnabled(false);
    for (quint32 kind : {OvVario::eExponential, OvVario::eGaussian, OvVario::eLinear, OvVario::eLogarithmic,
                         OvVario::eNugget, OvVario::ePower, OvVario::eQuadratic, OvVario::eRationalQuadratic,
                         OvVario::eSpherical, OvVario::eWave, OvVario::eCubic, OvVario::ePentaspherical})
        new OvListVarioItem(kind, ListComponents);

    for (QComboBox* box : {CboKrigType, CboKrigDriftType})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { tellSearch(); });
    connect(ChkCreateStdDev, &QCheckBox::stateChanged, this, &OvPageKriging::slotStdDevNameStateChanged);
    connect(ListComponents, &QListWidget::itemSelectionChanged, this, &OvPageKriging::slotComponentSelChanged);
    connect(ListModels, &QListWidget::itemSelectionChanged, this, &OvPageKriging::slotModelsSelChanged);
    // editingFinished comes from the user and not from setText or setValue, so
    // slotModelsSelChanged can fill the fields without writing the shown numbers back into the
    // component.
    connect(Txt[0], &QLineEdit::editingFinished, this, &OvPageKriging::slotTextBox1Edited);
    connect(Txt[1], &QLineEdit::editingFinished, this, &OvPageKriging::slotTextBox2Edited);
    connect(Txt[2], &QLineEdit::editingFinished, this, &OvPageKriging::slotTextBox3Edited);
    connect(SpinRatio, &QDoubleSpinBox::editingFinished, this, &OvPageKriging::slotSpinRatioEdited);
    connect(SpinAngle, &QDoubleSpinBox::editingFinished, this, &OvPageKriging::slotSpinAngleEdited);
    connect(BtnAdd, &QPushButton::released, this, &OvPageKriging::slotAddComponent);
    connect(BtnErase, &QPushButton::released, this, &OvPageKriging::slotEraseComponent);
    // The plot keeps working on this one object, which is why SetPageParameter clears and refills
    // the model instead of replacing it.
    WidgetVariogramModel->SetModel(m_model.get());
}

// Gives the search page a function that returns the least sample count for the current drift and
// explains it. Does nothing when the sheet is missing or has no search page.
void OvPageKriging::tellSearch()
{
    OvPageSearch* search = GetSheet() ? GetSheet()->findChild<OvPageSearch*>() : nullptr;
    if (!search)
        return;
    const int krig = CboKrigType->currentIndex(), drift = CboKrigDriftType->currentIndex();
    const int terms = OvEstKrig::DriftTerms(krig, drift);
    if (terms == 0) {
        // Without drift terms there is no such limit, and the empty function removes one set
        // earlier.
        search->SetLeastMinimum({});
        return;
    }
    // One sample more than the drift's terms, as the run takes; every sample where there are no
    // more than that but at least the terms; refused, with why and the way out, when fewer.
    search->SetLeastMinimum([krig, drift, terms](qint64 samples, QString& why) {
        // With 3 terms, and as long as CannotDrift has no objection, 10 samples give a minimum of
        // 4, and 4 samples also give 4 but add the note that all are taken. 3 samples give 3. A
        // count of 0 or less skips both tests and gets the general text with 4.
        if (samples > 0) {
            why = OvEstKrig::CannotDrift(krig, drift, quint64(samples));
            if (!why.isEmpty())
                return terms;
        }
        why = tr("Kriging with a %1 drift takes at least %2 samples at each node:\n"
                 "with only as many as its %3 terms a node's estimate is the drift's polynomial through them,\n"
                 "and samples nearly in line swing it far.")
                  .arg(OvEstKrig::DriftName(drift))
                  .arg(terms + 1)
                  .arg(terms);
        if (samples > 0 && samples <= terms + 1) {
            why += tr("\nThere are %1: each node's kriging takes every one of them.")
                       .arg(OvEstimatorGrid::SamplesText(quint64(samples)));
            return int(samples);
        }
        return terms + 1;
    });
}

OvPageKriging::~OvPageKriging()
{
    // The list lines point into the model: they go first.
    ListModels->clear();
}

// The component is attached before the line becomes current, because that change runs
// slotModelsSelChanged, which reads it. A line without a component would have its fields disabled.
void OvPageKriging::appendModelLine(quint32 kind, OvVario* component, const QString& text)
{
    auto* line = new OvListVarioItem(kind, ListModels);
    line->setText(text);
    line->component = component;
    ListModels->setCurrentItem(line);
}

// A parameter of another type is accepted without touching the page; only null is refused.
bool OvPageKriging::SetPageParameter(OvEstimatorGridParam* parameter)
{
    if (!parameter)
        return false;
    auto* p = dynamic_cast<OvEstKrigParam*>(parameter);
    if (!p)
        return true;
    CboKrigDriftType->setCurrentIndex(p->driftType);
    CboKrigType->setCurrentIndex(p->krigType);
    // Called directly because a box set to the index it already has sends no signal, and the
    // search page would then not be told.
    tellSearch();
    ChkCreateStdDev->setChecked(p->createStdDevGrid);
    TxtStdDevName->setText(p->stdDevGridName);
    TxtStdDevName->setEnabled(p->createStdDevGrid);
    // The lines go before the components they point to.
    ListModels->clear();
    m_model->Clear();
    if (const OvVarioVector* model = p->GetVarioVector()) {
        for (size_t i = 0; i < model->Size(); ++i) {
            // Each component is copied, so edits on the page do not reach the parameter until
            // GetPageParameters. The plain pointer is taken before the move, since the unique_ptr
            // is empty afterwards while the component keeps its address.
            auto component = std::make_unique<OvVario>(*model->At(i));
            OvVario* shown = component.get();
            m_model->Append(std::move(component));
            appendModelLine(shown->kind, shown, OvVario::GetKindName(shown->kind));
        }
    }
    // Every appended line became the current one, so the selection is brought back from the last
    // to the first.
    if (ListModels->count() > 0)
        ListModels->setCurrentRow(0);
    WidgetVariogramModel->update();
    return true;
}

// Expects IsParameterOK to have been called, as it checks only the parameter's type. An
// OvEstKrigParam receives all the settings and its own copy of the model. An OvEstKrigingParam is
// accepted with nothing written, and any other type is refused.
bool OvPageKriging::GetPageParameters(OvEstimatorGridParam* parameter)
{
    if (!parameter)
        return false;
    if (auto* p = dynamic_cast<OvEstKrigParam*>(parameter)) {
        p->krigType = CboKrigType->currentIndex();
        p->driftType = CboKrigDriftType->currentIndex();
        p->createStdDevGrid = ChkCreateStdDev->isChecked();
        p->stdDevGridName = TxtStdDevName->text();
        p->SetVarioVector(std::make_unique<OvVarioVector>(*m_model));
        return true;
    }
    return dynamic_cast<OvEstKrigingParam*>(parameter) != nullptr;
}

// Stops at the first problem, logs it and takes the user to it. The order matters: the model must
// have components before they are tested one by one, and the sill test for simple kriging runs
// only once every component is usable.
bool OvPageKriging::IsParameterOK()
{
    if (!m_model->HasComponents()) {
        BtnAdd->setFocus(Qt::OtherFocusReason);
        OutputEventsLog(OvEventsLog::eCritical, QStringLiteral("No variogram found!"));
        return false;
    }
    if (ChkCreateStdDev->isChecked() && TxtStdDevName->text().isEmpty()) {
        TxtStdDevName->setFocus(Qt::OtherFocusReason);
        OutputEventsLog(OvEventsLog::eCritical, QStringLiteral("Please set the standard deviation grid name!"));
        return false;
    }
    // What the run would refuse is refused here, naming the component and its field:
    // an empty or non-numeric field reads as 0, which no range or power may be.
    for (size_t i = 0; i < m_model->Size(); ++i) {
        const OvVario* c = m_model->At(i);
        if (c->IsUsable())
            continue;
        // Starts from the scale field and moves on if the range or power is at fault. A nugget is
        // exempt from the range test because it keeps its micro variance there. For a power
        // component with range 1 and power 0, the range passes and the field becomes 2.
        int field = 0;
        if (c->kind != OvVario::eNugget && !(c->range > 0.0 && std::isfinite(c->range)))
            field = 1;
        else if (c->kind == OvVario::ePower && !(c->power > 0.0 && std::isfinite(c->power)))
            field = 2;
        // Selecting the line first lets slotModelsSelChanged relabel the fields, so the label read
        // next belongs to this component.
        ListModels->setCurrentRow(static_cast<int>(i));
        // isVisibleTo asks whether the label would show if the page did, so the answer holds even
        // while another tab is in front. A linear component hides its range field, so the message
        // falls back to a fixed word and the focus goes to the list.
        const QString label = LabInfo[field]->isVisibleTo(this) ? LabInfo[field]->text() : QStringLiteral("Range");
        if (LabInfo[field]->isVisibleTo(this))
            Txt[field]->setFocus(Qt::OtherFocusReason);
        else
            ListModels->setFocus(Qt::OtherFocusReason);
        OutputEventsLog(OvEventsLog::eCritical, QStringLiteral("%1 of the %2 component must be a number above 0!")
                                                     .arg(label, OvVario::GetKindName(c->kind)));
        return false;
    }
    if (CboKrigType->currentIndex() == OvEstKrigParam::eSimple) {
        for (size_t i = 0; i < m_model->Size(); ++i) {
            const OvVario* c = m_model->At(i);
            if (c->IsBounded())
                continue;
            // The component without a sill is selected to show which one is meant, while the focus
            // goes to the kriging type, the other choice that can settle the conflict.
            ListModels->setCurrentRow(static_cast<int>(i));
            CboKrigType->setFocus(Qt::OtherFocusReason);
            OutputEventsLog(OvEventsLog::eCritical,
                            QStringLiteral("Simple kriging needs a variogram with a sill: the %1 component has none!")
                                .arg(OvVario::GetKindName(c->kind)));
            return false;
        }
    }
    return true;
}

void OvPageKriging::slotStdDevNameStateChanged(int)
{
    TxtStdDevName->setEnabled(ChkCreateStdDev->isChecked());
}

void OvPageKriging::slotComponentSelChanged()
{
    BtnAdd->setEnabled(ListComponents->currentItem() != nullptr);
}

// Null when no model line is current; the edit slots below then do nothing.
OvVario* OvPageKriging::currentComponent() const
{
    auto* line = dynamic_cast<OvListVarioItem*>(ListModels->currentItem());
    return line ? line->component : nullptr;
}

// Adds a component of the kind selected in the catalogue, with the same starting numbers for every
// kind. The same kind can be added more than once.
void OvPageKriging::slotAddComponent()
{
    auto* entry = dynamic_cast<OvListVarioItem*>(ListComponents->currentItem());
    if (!entry)
        return;
    auto component = std::make_unique<OvVario>();
    component->SetParameters(entry->kind, 1.0, 1.0, 0.0, 0.0, 0.0, 1.0, 1.0);
    OvVario* added = component.get();
    m_model->Append(std::move(component));
    WidgetVariogramModel->update();
    appendModelLine(entry->kind, added, entry->text());
    // Moves the catalogue on to the next kind, so pressing Add repeatedly walks down the list. On
    // the last kind it stays there.
    if (ListComponents->currentRow() < ListComponents->count() - 1)
        ListComponents->setCurrentRow(ListComponents->currentRow() + 1);
}

void OvPageKriging::slotEraseComponent()
{
    auto* line = dynamic_cast<OvListVarioItem*>(ListModels->currentItem());
    if (!line)
        return;
    for (size_t i = 0; i < m_model->Size(); ++i) {
        // Compared by address and not by kind, as two components may share a kind.
        if (m_model->At(i) == line->component) {
            m_model->Erase(i);
            break;
        }
    }
    WidgetVariogramModel->update();
    // The component is already gone, so the line pointing to it must not outlive this method.
    // Deleting the line also takes it out of the list.
    delete line;
    const int row = ListModels->currentRow();
    if (row >= 0 && row < ListModels->count() - 1)
        ListModels->setCurrentRow(row);
    // Called directly so that the fields are right whether or not the selection sent a signal.
    // After the last component is erased, this is what turns the groups and the Erase button off.
    slotModelsSelChanged();
}

// Fits the fields to the current component: labels, visible rows and values all depend on its
// kind.
void OvPageKriging::slotModelsSelChanged()
{
    auto* line = dynamic_cast<OvListVarioItem*>(ListModels->currentItem());
    if (!line) {
        BtnErase->setEnabled(false);
        GroupInfo->setEnabled(false);
        GroupAnisotropy->setEnabled(false);
        return;
    }
    BtnErase->setEnabled(true);
    GroupInfo->setEnabled(true);
    GroupAnisotropy->setEnabled(true);
    OvVario* c = line->component;
    // Such a line can still be erased, but its numbers cannot be edited here.
    if (!c || c->kind > OvVario::eCubic) {
        GroupInfo->setEnabled(false);
        GroupAnisotropy->setEnabled(false);
        return;
    }
    const auto show = [this](int row, const QString& label, double value) {
        LabInfo[row]->setText(label);
        // Six significant digits: 0.123456789 is shown as 0.123457.
        Txt[row]->setText(QStringLiteral("%1").arg(value, 0, 'g', 6));
        LabInfo[row]->setVisible(true);
        Txt[row]->setVisible(true);
    };
    const auto hide = [this](int row) {
        LabInfo[row]->setVisible(false);
        Txt[row]->setVisible(false);
    };
    // A nugget has no range of its own, so the two stored numbers scale and range serve as its
    // error variance and micro variance.
    if (c->kind == OvVario::eNugget) {
        show(0, tr("Error Variance"), c->scale);
        show(1, tr("Micro Variance"), c->range);
        hide(2);
    } else if (c->kind == OvVario::ePower) {
        show(0, tr("Sill"), c->scale);
        show(1, tr("Range"), c->range);
        show(2, tr("Power"), c->power);
    } else if (c->kind == OvVario::eLinear) {
        show(0, tr("Slope"), c->scale);
        hide(1);
        hide(2);
    } else {
        show(0, tr("Sill"), c->scale);
        show(1, tr("Range"), c->range);
        hide(2);
    }
    // Of the anisotropy, this page shows and edits just the first ratio and the third angle.
    SpinRatio->setValue(c->anisotropy.ratio1);
    SpinAngle->setValue(c->anisotropy.angle3);
}

// The plot reads the same components the slots write to, so a repaint is enough to show the new
// shape.
void OvPageKriging::componentEdited()
{
    WidgetVariogramModel->update();
}

// Writes the scale, whichever name the first field bears: error variance, sill or slope.
void OvPageKriging::slotTextBox1Edited()
{
    if (OvVario* c = currentComponent()) {
        c->scale = OvNumberField::Value(Txt[0]);
        componentEdited();
    }
}

// Writes the range, which for a nugget is the micro variance.
void OvPageKriging::slotTextBox2Edited()
{
    if (OvVario* c = currentComponent()) {
        c->range = OvNumberField::Value(Txt[1]);
        componentEdited();
    }
}

// Writes the power; the field is shown only for a power component.
void OvPageKriging::slotTextBox3Edited()
{
    if (OvVario* c = currentComponent()) {
        c->power = OvNumberField::Value(Txt[2]);
        componentEdited();
    }
}

void OvPageKriging::slotSpinRatioEdited()
{
    if (OvVario* c = currentComponent()) {
        // Set takes all five numbers at once, three angles and then two ratios. The four not
        // edited here are passed back as they are, so values that came with the parameter survive.
        c->anisotropy.Set(c->anisotropy.angle1, c->anisotropy.angle2, c->anisotropy.angle3, SpinRatio->value(),
                          c->anisotropy.ratio2);
        componentEdited();
    }
}

void OvPageKriging::slotSpinAngleEdited()
{
    if (OvVario* c = currentComponent()) {
        c->anisotropy.Set(c->anisotropy.angle1, c->anisotropy.angle2, SpinAngle->value(), c->anisotropy.ratio1,
                          c->anisotropy.ratio2);
        componentEdited();
    }
}
