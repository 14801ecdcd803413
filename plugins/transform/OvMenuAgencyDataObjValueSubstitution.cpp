/*
 * Adds the commands that derive a new surface from the one under a context menu, and runs them.
 * AppendPopupMenu stores the node, and the slots work on the object that node holds at the time,
 * so it has to come before them. Each slot only passes an operation or comparison on.
 * valueCommand, offsetCommand and pickSill ask for numbers, look the surface up again, compute a
 * new one and give it to OvSurfaceAlteration::HandOver, while surfaceCommand and rangeCommand
 * leave the work to a dialog and a task.
 */
#include "OvMenuAgencyDataObjValueSubstitution.h"

#include "OvDlgCalSurfaceSelector.h"
#include "OvDlgCalSurfaceValue.h"
#include "OvImageResource.h"
#include "OvMainWindow.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvSideDataFile.h"
#include "OvSurface.h"
#include "OvSurfaceAlteration.h"
#include "OvSurfaceInfo.h"
#include "OvTaskGridDataValueAlteration.h"
#include "OvTaskGridDataValueAlterationParam.h"
#include "OvTextureSurface.h"
#include "OvUiPrompts.h"
#include "OvValuePrompt.h"

#include <QMenu>

#include <cmath>
#include <memory>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyDataObjValueSubstitution, OvMenuAgencyBase,
                     sizeof(OvMenuAgencyDataObjValueSubstitution))

namespace {

// A number from the user through a prompt that tests can answer, read by the number
// fields' rule, the command's check refusing at the prompt a number it cannot use; false
// when cancelled.
bool askDouble(const QString& title, const QString& label, double value, double min, double max, double& out,
               OvValuePrompt::ValueCheck check = {})
{
    OvValuePrompt dialog(title, label, value, min, max, GetMainWindow());
    dialog.SetValueCheck(std::move(check));
    // out is written only on acceptance, so a cancelled prompt leaves the caller's variable as it
    // was.
    if (OvUiPrompts::ExecDialog(&dialog) != QDialog::Accepted)
        return false;
    out = dialog.Value();
    return true;
}

// Six significant digits keep surface names short: 0.12345678 becomes 0.123457. The computation
// itself uses the full value.
QString g(double v)
{
    return QString::number(v, 'g', 6);
}

// Why a command cannot divide by value: it is nearer 0 than smallest. reason names the
// bounds either side of 0, as %1 and %2, in the numbers' one form; empty when it can.
QString divisorRefusal(double value, double smallest, const char* reason)
{
    // The bound itself is allowed: with smallest 0.0001, both 0.0001 and -0.0001 pass and 0.00005
    // is refused. A NaN fails the comparison and is refused too.
    if (std::fabs(value) >= smallest)
        return QString();
    return OvMenuAgencyDataObjValueSubstitution::tr(reason).arg(OvNumberField::Text(smallest),
                                                                OvNumberField::Text(-smallest));
}

} // namespace

OvMenuAgencyDataObjValueSubstitution::OvMenuAgencyDataObjValueSubstitution() = default;

OvMenuAgencyDataObjValueSubstitution::~OvMenuAgencyDataObjValueSubstitution() = default;

void OvMenuAgencyDataObjValueSubstitution::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // Stored before the checks, so a null node also clears the node of an earlier menu.
    m_pCurNode = node;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    if (!menu || !object)
        return;
    if (!object->IsClass(OvTextureSurface::GetThisClass()) && !object->IsClass(OvSurface::GetThisClass()))
        return;
    // The submenus belong to the context menu and go with it.
    QMenu* alteration = menu->addMenu(QStringLiteral("&Create Alteration Surface"));
    QMenu* calculated = alteration->addMenu(GetPngIcon(QStringLiteral("orve_add")),
                                            QStringLiteral("&Create Calculated Surface"));
    AddCalculatedSurfaceActions(calculated);
    QMenu* values = alteration->addMenu(GetPngIcon(QStringLiteral("orve_add")), tr("Alter Values in Range"));
    AddAlterValuesActions(values);
}

void OvMenuAgencyDataObjValueSubstitution::AddCalculatedSurfaceActions(QMenu* menu)
{
    if (!menu)
        return;
    const QIcon icon = GetPngIcon(QStringLiteral("orve_add"));
    using Slot = bool (OvMenuAgencyDataObjValueSubstitution::*)();
    // The order here is the order in the menu. valueCommand and offsetCommand repeat these texts
    // as the command names they give to HandOver, so a changed entry needs the same change there.
    const std::pair<const char*, Slot> entries[] = {
        {"Z + Value", &OvMenuAgencyDataObjValueSubstitution::slotZAddValue},
        {"Z + Surface", &OvMenuAgencyDataObjValueSubstitution::slotZAddSurface},
        {"Z - Value", &OvMenuAgencyDataObjValueSubstitution::slotZSubValue},
        {"Z - Surface", &OvMenuAgencyDataObjValueSubstitution::slotZSubSurface},
        {"Z x Value", &OvMenuAgencyDataObjValueSubstitution::slotZMulValue},
        {"Z x Surface", &OvMenuAgencyDataObjValueSubstitution::slotZMulSurface},
        {"Z / Value", &OvMenuAgencyDataObjValueSubstitution::slotZDivValue},
        {"Z / Surface", &OvMenuAgencyDataObjValueSubstitution::slotZDivSurface},
        {"x, y Offset, Z + Value", &OvMenuAgencyDataObjValueSubstitution::slotXYZAddValue},
        {"x, y Offset, Z - Value", &OvMenuAgencyDataObjValueSubstitution::slotXYZSubValue},
        {"x, y Offset, Z x Value", &OvMenuAgencyDataObjValueSubstitution::slotXYZMulValue},
        {"x, y Offset, Z / Value", &OvMenuAgencyDataObjValueSubstitution::slotXYZDivValue}};
    // With this as receiver, Qt drops a connection when either the action or this object is
    // destroyed; the slots' bool result is ignored.
    for (const auto& [text, slot] : entries)
        connect(menu->addAction(icon, QLatin1String(text)), &QAction::triggered, this, slot);
}

void OvMenuAgencyDataObjValueSubstitution::AddAlterValuesActions(QMenu* menu)
{
    if (!menu)
        return;
    const QIcon icon = GetPngIcon(QStringLiteral("orve_add"));
    auto add = [&](const QString& text, bool (OvMenuAgencyDataObjValueSubstitution::*slot)()) {
        connect(menu->addAction(icon, text), &QAction::triggered, this, slot);
    };
    add(tr("Clear Value Larger Than..."), &OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLarger);
    add(tr("Clear Value Larger Equal Than..."), &OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLargerEqual);
    add(tr("Clear Value Less Than..."), &OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLess);
    add(tr("Clear Value Less Equal Than..."), &OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLessEqual);
    add(tr("Clear Value In Range..."), &OvMenuAgencyDataObjValueSubstitution::slotPickClearValueRange);
    menu->addSeparator();
    add(tr("Replace Value Larger Than..."), &OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLarger);
    add(tr("Replace Value Larger Equal Than..."),
        &OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLargerEqual);
    add(tr("Replace Value Less Than..."), &OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLess);
    add(tr("Replace Value Less Equal Than..."), &OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLessEqual);
    add(tr("Replace Value In Range..."), &OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueRange);
}

// Null without a node or when its object is no OvSurface. The pointer is good only until an event
// loop runs, so the commands keep the id across a prompt and call this again.
OvSurface* OvMenuAgencyDataObjValueSubstitution::currentSurface() const
{
    return m_pCurNode ? dynamic_cast<OvSurface*>(m_pCurNode->GetEmbedObject()) : nullptr;
}

bool OvMenuAgencyDataObjValueSubstitution::valueCommand(ValueOp op)
{
    OvSurface* surface = currentSurface();
    if (!surface)
        return false;
    const qint64 id = surface->GetID();
    struct Prompt
    {
        const char* label;
        double value, min, max;
        const char* name;
    };
    // Indexed by int(op), so the rows, like commands below, have to follow the order of ValueOp.
    // Division starts at 1 because its check would refuse 0.
    static const Prompt prompts[] = {{"Enter a value to be added", 0, -1.7e307, 1.7e307, "%1+%2"},
                                     {"Enter a value to be subtracted", 0, -1.7e307, 1.7e307, "%1-%2"},
                                     {"Enter a value to multiply", 0, -1.7e307, 1.7e307, "%1 x %2"},
                                     {"Enter a value to be divided", 1, -10000, 10000, "%1 / %2"}};
    const Prompt& prompt = prompts[int(op)];
    OvValuePrompt::ValueCheck divisor;
    // For the other operations the check stays empty, so 0 is a valid entry there.
    if (op == ValueOp::Divide) {
        divisor = [](double value, const QString& text) {
            const QString why = divisorRefusal(value, 0.0001, QT_TR_NOOP("the value must be >= %1 or <= %2."));
            return why.isEmpty() ? why : tr("\"%1\" is too close to 0 to divide by: %2").arg(text, why);
        };
    }
    double v = 0;
    if (!askDouble(tr("Offset surface"), tr(prompt.label), prompt.value, prompt.min, prompt.max, v,
                   std::move(divisor)))
        return false;
    // The prompt ran an event loop: the node's object is looked up again.
    surface = currentSurface();
    // The node may by now hold another surface; the command gives up instead of altering one the
    // user did not choose.
    if (!surface || surface->GetID() != id)
        return false;
    static const char* const commands[] = {"Z + Value", "Z - Value", "Z x Value", "Z / Value"};
    // The two-argument arg fills both places in one pass, so a surface name that contains %2 is
    // left alone. Surface Top divided by 2.5 is named Top / 2.5.
    const QString name = QString::fromLatin1(prompt.name).arg(surface->GetName(), g(v));
    // Read before the operator runs; read later, the count would already include a write refused
    // during it.
    const quint64 refused = OvSideDataFile::RefusedWrites();
    std::unique_ptr<OvSurface> result;
    switch (op) {
    case ValueOp::Add:
        result.reset(*surface + v);
        break;
    case ValueOp::Subtract:
        result.reset(*surface - v);
        break;
    case ValueOp::Multiply:
        result.reset(*surface * v);
        break;
    case ValueOp::Divide:
        result.reset(*surface / v);
        break;
    }
    if (result)
        result->SetName(name);
    // A null result is passed on as well; HandOver then has the count, the command and the name,
    // since there is no surface to ask for them.
    return OvSurfaceAlteration::HandOver(result.release(), refused, QLatin1String(commands[int(op)]), name);
}

// Like valueCommand, but the result is also moved by x and y: CreateOffset does both for adding
// and subtracting, while multiplying and dividing scale z first and move the extent afterwards.
bool OvMenuAgencyDataObjValueSubstitution::offsetCommand(ValueOp op)
{
    OvSurface* surface = currentSurface();
    if (!surface)
        return false;
    const qint64 id = surface->GetID();
    OvDlgCalSurfaceValue dialog(GetMainWindow());
    // The smallest divisor is 0.001 here against 0.0001 in valueCommand. An empty z field reads as
    // 0 and is refused, so a division needs a z typed in.
    if (op == ValueOp::Divide)
        dialog.SetZCheck(
            [](double z) { return divisorRefusal(z, 0.001, QT_TR_NOOP("z value must be >= %1 or <= %2")); });
    if (OvUiPrompts::ExecDialog(&dialog) != QDialog::Accepted)
        return false;
    double x = 0, y = 0, z = 0;
    if (!dialog.GetValues(x, y, z))
        return false;
    surface = currentSurface();
    if (!surface || surface->GetID() != id)
        return false;
    std::unique_ptr<OvSurface> result;
    // Offsets are written with their own sign after the fixed plus: Top with 10, -5 and 2 under
    // Add becomes Top_x+10y+-5z+2.
    static const char* const names[] = {"%1_x+%2y+%3z+%4", "%1_x+%2y+%3z-%4", "%1_x+%2y+%3z*%4", "%1_x+%2y+%3z/%4"};
    static const char* const commands[] = {"x, y Offset, Z + Value", "x, y Offset, Z - Value",
                                           "x, y Offset, Z x Value", "x, y Offset, Z / Value"};
    const QString name = QString::fromLatin1(names[int(op)]).arg(surface->GetName(), g(x), g(y), g(z));
    const quint64 refused = OvSideDataFile::RefusedWrites();
    switch (op) {
    case ValueOp::Add:
        result.reset(surface->CreateOffset(x, y, z));
        break;
    case ValueOp::Subtract:
        result.reset(surface->CreateOffset(x, y, -z));
        break;
    case ValueOp::Multiply:
    case ValueOp::Divide: {
        result.reset(op == ValueOp::Multiply ? *surface * z : *surface / z);
        OvSurfaceInfo* info = result ? result->GetSurfaceObjInfo() : nullptr;
        if (!info)
            break;
        // Bounds, origin and both end points move by the same offsets, so size and node spacing
        // stay as they were: 100 to 200 with an x of 10 becomes 110 to 210. Leaving one out would
        // stretch or skew the grid.
        info->xMin += x;
        info->xMax += x;
        info->yMin += y;
        info->yMax += y;
        info->originX += x;
        info->originY += y;
        info->colEndX += x;
        info->colEndY += y;
        info->rowEndX += x;
        info->rowEndY += y;
        // Rebuilt from the bounds moved above, so it has to come after them; the z limits are the
        // result's own.
        info->limit.SetLimit(info->xMin, info->yMin, info->limit.GetMinZ(), info->xMax, info->yMax,
                             info->limit.GetMaxZ());
        break;
    }
    }
    if (result)
        result->SetName(name);
    return OvSurfaceAlteration::HandOver(result.release(), refused, QLatin1String(commands[int(op)]), name);
}

bool OvMenuAgencyDataObjValueSubstitution::surfaceCommand(int operation, const QString& title)
{
    OvSurface* surface = currentSurface();
    if (!surface)
        return false;
    // The dialog is not modal and deletes itself on closing, hence new without a delete. It gets
    // the id, not the pointer, because the surface may be gone when the user presses OK.
    auto* dialog = new OvDlgCalSurfaceSelector(surface->GetID(), operation, GetMainWindow());
    // Replaces the constructor's title; the dialog also passes its window title to HandOver as the
    // command name when a write is refused.
    dialog->setWindowTitle(title);
    dialog->show();
    // True means that the dialog is open, not that a surface was made.
    return true;
}

// Shared by the eight sill commands: larger picks the side, orEqual whether the sill itself
// counts, and clear between clearing and replacing.
bool OvMenuAgencyDataObjValueSubstitution::pickSill(bool larger, bool clear, bool orEqual)
{
    OvSurface* surface = currentSurface();
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    if (!info)
        return false;
    const qint64 id = surface->GetID();
    // Copied as numbers because the check below runs while the prompt is open, when info may no
    // longer exist.
    const double lowest = info->dataMin, highest = info->dataMax;
    // The bounds are shown as they are checked, and the prompt takes them back whole.
    const QString label = tr("Enter a sill value to be filled.\nData Max: %1, Data Min: %2.")
                              .arg(OvNumberField::ExactText(highest), OvNumberField::ExactText(lowest));
    double sill = 0;
    if (!askDouble(tr("Alter Value Larger"), label, 0, -1.7e307, 1.7e307, sill,
                   [lowest, highest](double value, const QString&) {
                       return OvSurfaceAlteration::SillRefusal(value, lowest, highest);
                   }))
        return false;
    surface = currentSurface();
    if (!surface || surface->GetID() != id)
        return false;
    const auto kind = larger ? (orEqual ? OvSurfaceAlteration::LargerEqual : OvSurfaceAlteration::Larger)
                             : (orEqual ? OvSurfaceAlteration::LessEqual : OvSurfaceAlteration::Less);
    // The command as its menu entry names it, without the dots of the prompt.
    const QString command = QStringLiteral("%1 Value %2 Than")
                                .arg(clear ? QStringLiteral("Clear") : QStringLiteral("Replace"),
                                     QLatin1String(larger ? (orEqual ? "Larger Equal" : "Larger")
                                                          : (orEqual ? "Less Equal" : "Less")));
    // A statement of its own, because C++ does not fix the order of arguments: inside the call,
    // the count could be read after CutAtSill had run.
    const quint64 refused = OvSideDataFile::RefusedWrites();
    return OvSurfaceAlteration::HandOver(OvSurfaceAlteration::CutAtSill(surface, kind, sill, clear), refused, command,
                                         OvSurfaceAlteration::SillName(surface, kind, sill));
}

bool OvMenuAgencyDataObjValueSubstitution::PickValueLarger(bool clear, bool orEqual)
{
    return pickSill(true, clear, orEqual);
}

bool OvMenuAgencyDataObjValueSubstitution::PickValueLess(bool clear, bool orEqual)
{
    return pickSill(false, clear, orEqual);
}

// No surface is looked up here: the task gets the id of the node's object and the kind of
// alteration, and without a node objectID keeps its initial value.
bool OvMenuAgencyDataObjValueSubstitution::rangeCommand(int alterationType)
{
    auto* task = new OvTaskGridDataValueAlteration;
    auto* param = new OvTaskGridDataValueAlterationParam;
    param->alterationType = alterationType;
    if (m_pCurNode)
        param->objectID = m_pCurNode->GetEmbedObjectID();
    task->SetParameter(param);
    task->Execute();
    return true;
}

// The slots down to slotZDivSurface come in pairs, a prompt for a number or the dialog for a
// second surface.
bool OvMenuAgencyDataObjValueSubstitution::slotZAddValue()
{
    return valueCommand(ValueOp::Add);
}

bool OvMenuAgencyDataObjValueSubstitution::slotZAddSurface()
{
    return surfaceCommand(OvDlgCalSurfaceSelector::CalAdd, QStringLiteral("Surface + Surface"));
}

bool OvMenuAgencyDataObjValueSubstitution::slotZSubValue()
{
    return valueCommand(ValueOp::Subtract);
}

bool OvMenuAgencyDataObjValueSubstitution::slotZSubSurface()
{
    return surfaceCommand(OvDlgCalSurfaceSelector::CalSubtract, QStringLiteral("Surface - Surface"));
}

bool OvMenuAgencyDataObjValueSubstitution::slotZMulValue()
{
    return valueCommand(ValueOp::Multiply);
}

bool OvMenuAgencyDataObjValueSubstitution::slotZMulSurface()
{
    return surfaceCommand(OvDlgCalSurfaceSelector::CalMultiply, QStringLiteral("Surface x Surface"));
}

bool OvMenuAgencyDataObjValueSubstitution::slotZDivValue()
{
    return valueCommand(ValueOp::Divide);
}

bool OvMenuAgencyDataObjValueSubstitution::slotZDivSurface()
{
    return surfaceCommand(OvDlgCalSurfaceSelector::CalDivide, QStringLiteral("Surface / Surface"));
}

bool OvMenuAgencyDataObjValueSubstitution::slotXYZAddValue()
{
    return offsetCommand(ValueOp::Add);
}

bool OvMenuAgencyDataObjValueSubstitution::slotXYZSubValue()
{
    return offsetCommand(ValueOp::Subtract);
}

bool OvMenuAgencyDataObjValueSubstitution::slotXYZMulValue()
{
    return offsetCommand(ValueOp::Multiply);
}

bool OvMenuAgencyDataObjValueSubstitution::slotXYZDivValue()
{
    return offsetCommand(ValueOp::Divide);
}

// The arguments are clear, then orEqual: this one clears values and leaves the sill itself out.
bool OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLarger()
{
    return PickValueLarger(true, false);
}

bool OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLargerEqual()
{
    return PickValueLarger(true, true);
}

bool OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLess()
{
    return PickValueLess(true, false);
}

bool OvMenuAgencyDataObjValueSubstitution::slotPickClearValueLessEqual()
{
    return PickValueLess(true, true);
}

bool OvMenuAgencyDataObjValueSubstitution::slotPickClearValueRange()
{
    return rangeCommand(OvTaskGridDataValueAlterationParam::AlterClear);
}

// With clear false the same path replaces values instead of clearing them.
bool OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLarger()
{
    return PickValueLarger(false, false);
}

bool OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLargerEqual()
{
    return PickValueLarger(false, true);
}

bool OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLess()
{
    return PickValueLess(false, false);
}

bool OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueLessEqual()
{
    return PickValueLess(false, true);
}

// Differs from the clearing command only in the alteration type given to the task.
bool OvMenuAgencyDataObjValueSubstitution::slotPickReplaceValueRange()
{
    return rangeCommand(OvTaskGridDataValueAlterationParam::AlterReplace);
}
