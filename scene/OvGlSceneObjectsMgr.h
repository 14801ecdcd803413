#pragma once

#include "OvGlCamera.h"
#include "OvGlSceneSettingInfo.h"
#include "OvSceneObjectsMgr.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <string>

class Ov3DLimit;
class QGLWidget;
class QTimer;

// The scene of one GL view: builders, camera and Home camera, projection, lighting,
// selection-buffer picking and printing. The window kinds derive their scenes from it.
// Nothing of the camera or the settings is stored: a reopened view starts from defaults.
class OvGlSceneObjectsMgr : public OvSceneObjectsMgr
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvGlSceneObjectsMgr)

public:
    // Receives the grabbed image of a view in place of the print preview (tests).
    using PrintPreviewHook = std::function<void(const QImage& image)>;

    OvGlSceneObjectsMgr();
    ~OvGlSceneObjectsMgr() override;

    bool Serialize(OrveArchive& ar) override;

    void SetBoundaryVisible(bool on) override;
    bool IsBoundaryVisible() override;
    void SetAxesVisible(bool on) override;
    bool IsAxesVisible() override;

    virtual void Init(QGLWidget* widget);
    virtual void SetLighting();
    virtual void Render();
    virtual void RendBuilder();
    virtual void SetObjectDisplayRange(const Ov3DLimit& limit);
    virtual void ViewAll();
    // Factors of 0 or below are ignored.
    virtual void Zoom(double factor);
    virtual void MoveScene(int x0, int y0, int x1, int y1);
    virtual void ViewFrom(double a, double b, double c);
    virtual void SetHome();
    // Restores the camera stored by SetHome; the viewport stays the current one.
    virtual void GoHome();
    virtual void SetOrtho();
    virtual void SetPerspective();
    virtual void SetYScale(double scale);
    virtual double GetYScale() const;
    virtual void SetZScale(double scale);
    virtual double GetZScale() const;
    // The GL name of the nearest builder under the widget pixel (x, y), or -1.
    virtual int MakeSelect(int x, int y);
    virtual OvObjNode* FindObjNodeByName(int name);
    virtual void SettingScene();
    // Grabs the view and hands the image to the print preview.
    virtual void Print();

    OvGlSceneSettingInfo* GetSceneSettingInfo() { return &m_settingInfo; }
    OvGlCamera* GetCamera() const { return m_pCamera.get(); }
    QGLWidget* GetGlWidget() const;
    void SetProjectionType(int type) { m_nProjectionType = type; }
    int GetProjectionType() const { return m_nProjectionType; }
    void SetDepthTest(bool on);
    bool IsDepthTest() const { return m_bDepthTest; }
    void SetCullFace(bool on);
    bool IsCullFace() const { return m_bCullFace; }
    void SetShadeModel(int model);
    int GetShadeModel() const { return m_nShadeModel; }
    void SetPolygonMode(int mode);
    int GetPolygonMode() const { return m_nPolygonMode; }
    void SetBkGndColor(quint64 rgb);
    quint64 GetBkGndColor() const { return m_nClearColor; }
    // Turns the camera by angle degrees about the axis, on the right of the current rotation.
    void SetAxisRotation(double angle, double x, double y, double z);
    void Resize(int width, int height);
    void SetProjection();
    void GetOriginalObjCoord(double x, double y, double z, double& ox, double& oy, double& oz);
    bool IsHomeSet() const { return m_bHomeSet; }
    // The depth buffer value under the widget pixel (x, y); false without a GL widget.
    bool ReadDepth(int x, int y, float& depth);
    // The view's frame buffer without alpha; a null image without a GL widget.
    QImage GrabImage();
    // The status-bar texts for the mouse at a widget pixel: empty, the pixel, and the scene
    // point drawn there (empty over the background); nothing without a GL widget.
    QStringList CoordinateTexts(const QPoint& pos);
    // The read-out of a point in data coordinates.
    static QString CoordinateText(double x, double y, double z);
    // The height scale a scene is first shown with, from the width across its box and the
    // range of its heights: 1 in ordinary proportions; a box over kTallestBox times taller
    // than wide (degrees against metres) or over kFlattestBox times wider than tall is
    // drawn kProportionedBox times as tall as wide.
    static double ProportionedHeightScale(double across, double height);
    static constexpr double kTallestBox = 100.0;
    static constexpr double kFlattestBox = 1000.0;
    static constexpr double kProportionedBox = 0.1;
    // The diagonal of the box as drawn, each side stretched by the camera's scale; 0 for
    // an invalid box.
    double GetDrawnCornerLength(const Ov3DLimit& box) const;

    static PrintPreviewHook SetPrintPreviewHook(PrintPreviewHook hook);

    // A camera step of the mouse marks the view as moving until it has been still for
    // kStillMs: builders of large grids draw coarser meanwhile, and the view is drawn
    // again in full detail once it stops.
    void NoteCameraMoving();
    bool IsCameraMoving() const { return m_bCameraMoving; }
    // Asks for another frame soon (a builder has finer detail to show).
    void RequestFrame();
    static constexpr int kStillMs = 250;

    // A frame at rest may be drawn in pieces of about kPieceMs each: a builder with much
    // to draw stops once the piece's time is spent, the window handles its events, and the
    // next piece goes on where it stopped, over what the pieces before drew. The viewer
    // shows the frame once its last piece is drawn. Outside BeginFrame .. EndFrame (prints,
    // grabs, picks) every frame is drawn whole.
    // inPieces: the frame may be split; goOn: an unfinished frame goes on rather than
    // starting again (only when the view still stands where the piece before was drawn).
    void BeginFrame(bool inPieces, bool goOn);
    void EndFrame();
    // Clears and draws the builders, or goes on with those of an unfinished frame; false
    // while the frame is unfinished, when the caller leaves out what it draws over them.
    bool RendFrameBuilders();
    // For a builder's Draw: true for the builder whose drawing the last piece stopped,
    // while this piece goes on with it.
    bool IsGoingOnHere() const { return m_frame.goingOnHere; }
    // For a builder's Draw: whether the piece has time left (always while drawn whole).
    bool HasPieceTime() const;
    // A builder stopped before drawing everything: the frame is unfinished.
    void LeaveFrameUnfinished() { m_frame.unfinished = true; }
    // A builder cannot go on where it stopped (its arrays changed): the frame starts again.
    void StartFrameAgain() { m_frame.startAgain = true; }
    bool IsFrameUnfinished() const { return m_frame.unfinished; }
    // Changes with every frame started.
    quint64 GetFrameSerial() const { return m_frame.serial; }
    static constexpr int kPieceMs = 50;
    // The time of a piece in every view, kPieceMs unless set; gives the one set before.
    static int SetPieceMilliseconds(int ms);

protected:
    void Initialize();
    virtual void drawScene();
    int processHit(int hits, const unsigned int* buffer, int bufferSize);
    void initOrthoRange(const Ov3DLimit& limit);
    // Multiplies the current GL matrix by the view's projection, as the camera stands now,
    // and records its planes in the camera as a frame does.
    void multProjection();
    // Draws text at a scene point with the bitmap font whose lists start at the font list
    // base, one list per character code from 32 on. Nothing in the application calls it:
    // the axes builders draw their labels themselves.
    void PrintString(const std::string& text, double x, double y, double z) const;
    // Makes the widget's context current; false without a widget.
    bool makeCurrent() const;
    // Builds or drops the node's builder in this view's context. True when that changed
    // the extent of the builders, which is then in after.
    bool updateBuilderExtent(OvObjNode* node, bool show, Ov3DLimit& after);
    // Shows the whole scene when the node just shown is its only one, its heights
    // proportioned first.
    void viewAllFirstShown(bool show, const Ov3DLimit& after);
    // Sets the height scale for the box first shown: the z scale here.
    virtual void proportionHeights(const Ov3DLimit& box);
    // The builders' extent into box; false, box left alone, while it is invalid (an empty scene).
    bool sceneExtent(Ov3DLimit& box);
    // Builds the node again when the scene has a builder for it, or when it is ticked in this
    // view: a builder that had nothing to draw was dropped, and what changed may give it some.
    void rebuildIfShown(OvObjNode* node);
    // Whether the node's item is ticked in the Data tree for this view.
    bool isTickedHere(OvObjNode& node) const;

    static constexpr int kSelectBufferSize = 512;

    // The first display list of the bitmap font PrintString draws with; no part of the
    // application builds such a font, so it stays 0.
    unsigned int m_nFontListBase = 0;

private:
    // Not owned; cleared when the widget goes first.
    QPointer<QGLWidget> m_pGlWidget;
    OvGlSceneSettingInfo m_settingInfo;
    int m_nProjectionType = 1;
    std::unique_ptr<OvGlCamera> m_pCamera;
    OvGlCamera m_homeCamera;
    bool m_bHomeSet = false;
    bool m_bDepthTest = true;
    bool m_bCullFace = false;
    int m_nShadeModel = 1;
    int m_nPolygonMode = 1;
    quint64 m_nClearColor = 0xE9E9E9;
    bool m_bCameraMoving = false;
    QTimer* m_pStillTimer = nullptr;
    struct Frame
    {
        bool inPieces = false, goOn = false, goingOnHere = false, unfinished = false, startAgain = false;
        // The builder the last piece stopped at, and where it stands in the list.
        const void* stoppedAt = nullptr;
        size_t builder = 0;
        quint64 serial = 0;
        // The matrices and viewport the frame is drawn with.
        std::array<double, 36> view{};
        QElapsedTimer piece;
    } m_frame;
};
