#pragma once

#include <QObject>

class QLineEdit;

// Keeps what follows a number field from taking a text the field refuses. Followers (a
// length and a spacing beside a minimum) read the field on every key, so "2" on the way to
// "2,000" is followed, and the refused "2,000" itself would be read as no number at all.
// They read Value() instead: the number of the field's text while the number fields' rule
// reads it within the field's range, else the number the field held when the edit began.
// Once the text is refused they come back to that number, while the refused text stays for
// the user to mend.
class OvFieldEditGuard : public QObject
{
    Q_OBJECT

public:
    // Guards field, and is owned by it.
    explicit OvFieldEditGuard(QLineEdit* field);

    double Value() const;
    // What the followers of field take: its guard's Value(), or, for a field without a
    // guard, the rule's number of its text.
    static double Value(const QLineEdit* field);

private:
    void textChanged();

    QLineEdit* m_pField;
    // The number when the edit began: set by the program, or the edit ended with it.
    double m_held = 0.0;
    bool m_bKeyed = false;
};
