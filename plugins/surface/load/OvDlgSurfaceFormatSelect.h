#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QTextEdit;

// The first step of a surface load: a file, a preview of its first lines, a grid
// format with a sample of such a file. OK checks the file's first line for the
// format's tag and only then reports format and file.
class OvDlgSurfaceFormatSelect : public QDialog
{
    Q_OBJECT

public:
    // The format numbers shared by loading and export.
    enum enum_SURF_FORMAT {
        GS_ASCII_DSAA = 0,
        GS_Binary_DSBB = 1,
        Surfer7_Binary_DSRB = 2,
        CPS_3_Grid_ASCII = 3,
        Zmap_Grid_ASCII = 4,
        Irap_Classic_ASCII = 5,
        Irap_Rms_ASCII = 6,
        EarthVison_Grid_ASCII = 7,
        Scattered_Points_ASCII_XYZ = 8,
        Photon_Systems_ASCII = 9
    };
    // The formats the list offers; the row is the format number.
    static constexpr int kListedFormats = 8;

    explicit OvDlgSurfaceFormatSelect(QWidget* parent = nullptr);
    ~OvDlgSurfaceFormatSelect() override;

    // Whether a file whose first line is firstLine carries the format's tag (case-sensitive).
    static bool IsFileInFormat(const QString& firstLine, int format);
    // Whether this plug-in reads files of the format; the list offers only those.
    static bool CanReadFormat(int format);
    static QString GetFormatLabel(int format);
    static QString GetFormatSample(int format);

    QString GetFileName() const { return m_strFileName; }
    int GetFormat() const { return m_nFormat; }

    // A preview stops after this many lines, or after the line that reaches kMaxPreviewChars;
    // longer lines are cut into pieces of kMaxPreviewLineChars.
    static constexpr int kMaxPreviewLines = 60;
    static constexpr int kMaxPreviewLineChars = 2000;
    static constexpr int kMaxPreviewChars = 32767;

signals:
    void formatSelected(int format);
    void fileSelected(const QString& fileName);

public slots:
    void slotBrowseFile();
    void slotFileChanged();
    void slotFormatChanged();
    void slotOK();

private:
    void preview();

    QLineEdit* m_pTxtFileName;
    QTextEdit* m_pTxtPreview;
    QListWidget* m_pLstFormats;
    QTextEdit* m_pTxtSample;
    QString m_strFileName;
    QString m_strFirstLine;
    int m_nFormat = 10;
};
