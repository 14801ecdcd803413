#pragma once

#include <QObject>
#include <QVariant>

class QAbstractSpinBox;
class QLineEdit;

// Keeps a spin box of the number fields' rule from holding a number typed on the way to a
// refused text. The box reads each key, so "2" and "2,0" on the way to "2,000" are numbers
// it takes, and whatever follows its value (a spacing beside a count, a setting applied at
// once) takes them too. Once the text is refused, the box gets back the value it held when
// the edit began, and tells its followers so, while the refused text stays for the user to
// mend. A text typed or pasted anew over the whole of the box's text, or into the box
// emptied, begins a new edit: the number typed before it ("6" before "2,000" typed over it)
// is not one on the way, and a setting applied at once keeps it.
class OvSpinBoxEditGuard : public QObject
{
    Q_OBJECT

public:
    // box's value is its "value" property; edit is its text part. Made by the box's
    // constructor, so that the box reads each text before the guard looks at it.
    OvSpinBoxEditGuard(QAbstractSpinBox* box, QLineEdit* edit);

protected:
    // Notes, before each key, whether it takes the place of the box's whole text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Notes whether the next key or paste takes the place of the box's whole text.
    void noteWholeText();
    void keyTyped();
    void textChanged();
    // A box whose dialog applies it at once: the refused text gives way to the value the edit began
    // with, applied, and the reason is shown.
    void putBack();

    QAbstractSpinBox* m_pBox;
    QLineEdit* m_pEdit;
    // The value when the edit began, and after its last key.
    QVariant m_begun;
    QVariant m_lastKeyed;
    bool m_bEditing = false;
    bool m_bKeyed = false;
    // The next key or paste replaces the whole text: it is all selected, or empty.
    bool m_bWholeText = false;
};
