#include "OvSpinBoxEditGuard.h"

#include "OvNumberField.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

OvSpinBoxEditGuard::OvSpinBoxEditGuard(QAbstractSpinBox* box, QLineEdit* edit)
    : QObject(box), m_pBox(box), m_pEdit(edit)
{
    // The text part tells of a key before it tells of the change.
    connect(edit, &QLineEdit::textEdited, this, &OvSpinBoxEditGuard::keyTyped);
    connect(edit, &QLineEdit::textChanged, this, &OvSpinBoxEditGuard::textChanged);
    // Enter or leaving the box with a text it takes ends the edit.
    connect(box, &QAbstractSpinBox::editingFinished, this, [this] { m_bEditing = false; });
    // A paste, from the context menu or the middle button, comes without a key: the text
    // part tells of its selection after it tells of a change, so the selection noted last is
    // the one the change replaced.
    connect(edit, &QLineEdit::selectionChanged, this, &OvSpinBoxEditGuard::noteWholeText);
    // The box hands its keys to the text part itself: they are seen on the box.
    box->installEventFilter(this);
}

bool OvSpinBoxEditGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBox && event->type() == QEvent::KeyPress)
        noteWholeText();
    return QObject::eventFilter(watched, event);
}

void OvSpinBoxEditGuard::noteWholeText()
{
    m_bWholeText = m_pEdit->text().isEmpty() || m_pEdit->selectedText() == m_pEdit->text();
}

void OvSpinBoxEditGuard::keyTyped()
{
    const QVariant value = m_pBox->property("value");
    // A value set since the last key (by the program, by a step) begins a new edit, and so
    // does a key or a paste that replaces the whole text or leaves none: nothing typed
    // before stays.
    if (!m_bEditing || value != m_lastKeyed || m_bWholeText || m_pEdit->text().isEmpty())
        m_begun = value;
    m_bEditing = true;
    m_bKeyed = true;
}

void OvSpinBoxEditGuard::putBack()
{
    const QString why = OvNumberField::Refusal(m_pBox);
    const QVariant begun = m_begun;
    // The box shows a value's text only when the value changes: it is moved off its value quietly,
    // then set to the one it held, which its followers apply.
    {
        const QSignalBlocker quiet(m_pBox);
        const QVariant other = m_pBox->property("minimum") == begun ? m_pBox->property("maximum")
                                                                     : m_pBox->property("minimum");
        m_pBox->setProperty("value", other);
    }
    m_pBox->setProperty("value", begun);
    m_bEditing = false;
    m_lastKeyed = m_pBox->property("value");
    noteWholeText();
    if (!why.isEmpty())
        OvNumberField::ShowRefusal(m_pBox, why);
}

void OvSpinBoxEditGuard::textChanged()
{
    if (!m_bKeyed) {
        // A text the program sets (clearing the box, say) ends the edit.
        m_bEditing = false;
        noteWholeText();
        return;
    }
    m_bKeyed = false;
    // A number the box cannot take (past its range) would be shown beside another applied: where
    // nothing refuses it later, it is put back at once. A text the rule cannot read as a number
    // shows none, and stays for the user to mend.
    if (!m_pBox->hasAcceptableInput() && OvNumberField::PutsBackRefused(m_pBox)) {
        const QString text = m_pEdit->text().trimmed();
        const bool number = qobject_cast<QSpinBox*>(m_pBox) ? OvNumberField::IntegerRefusal(text).isEmpty()
                                                            : OvNumberField::Read(text).ok;
        if (number) {
            putBack();
            return;
        }
    }
    if (!m_pBox->hasAcceptableInput() && m_pBox->property("value") != m_begun) {
        const QString refused = m_pEdit->text();
        const int cursor = m_pEdit->cursorPosition();
        // The box shows the value it is given; the refused text goes back in as quietly as
        // the box wrote over it.
        m_pBox->setProperty("value", m_begun);
        const QSignalBlocker quiet(m_pEdit);
        m_pEdit->setText(refused);
        m_pEdit->setCursorPosition(cursor);
    }
    m_lastKeyed = m_pBox->property("value");
    noteWholeText();
}
