/*
 * Draws the objects of one 3D view with OpenGL and answers what lies under a pixel. The builders
 * do the drawing; their joint extent sets the camera's aim, distance and height scale, and the
 * projection is made from the camera. A frame may be drawn in timed pieces, whose progress is kept
 * in m_frame between calls. Picking and coordinate queries go the other way, from a pixel to a
 * node or scene point, and depend on the viewport and matrices the camera holds. GL calls act on
 * whichever context is current, so work that may start outside a paint makes this view's own
 * current first.
 */
#include "OvGlSceneObjectsMgr.h"

#include "Ov3DLimit.h"
#include "OrveArchive.h"
#include "OvDlgScenePrinter.h"
#include "OvGlBuilder.h"
#include "OvMainWindow.h"
#include "OvObjBuildersMgr.h"
#include "OvObjNode.h"
#include "OvSerializeHelpers.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvViewsManager.h"

#include <QGLWidget>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QTimer>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <utility>

OV_IMPLEMENT_RUNTIME(OvGlSceneObjectsMgr, OvSceneObjectsMgr, sizeof(OvGlSceneObjectsMgr))

namespace {

// The time of a piece of a frame drawn in pieces.
int s_pieceMs = OvGlSceneObjectsMgr::kPieceMs;

constexpr double kPi = 3.14159265;

// One hook for all views, made at first use.
OvGlSceneObjectsMgr::PrintPreviewHook& printPreviewHook()
{
    static OvGlSceneObjectsMgr::PrintPreviewHook hook;
    return hook;
}

void identity(double* m)
{
    // Every fifth element lies on the diagonal of a 4 x 4 matrix: 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// Widens an orthographic [zNear, zFar] to take in the whole extent as the camera sees it.
// Zooming moves the eye towards the aim point while the scene keeps its depth, so planes
// tied to the eye distance alone would cut the scene away; a parallel projection may put
// the near plane behind the eye.
void encloseExtent(const OvGlCamera& camera, const Ov3DLimit& box, double& zNear, double& zFar)
{
    double modelView[16];
    camera.ComputeModelView(modelView);
    double lo = 0, hi = 0;
    // The bits of corner pick the maximum or minimum of each axis: corner 5 is maximum x, minimum
    // y, maximum z. All eight are needed, since under a rotation any of them may be the nearest or
    // the farthest.
    for (int corner = 0; corner < 8; ++corner) {
        const double x = corner & 1 ? box.GetMaxX() : box.GetMinX();
        const double y = corner & 2 ? box.GetMaxY() : box.GetMinY();
        const double z = corner & 4 ? box.GetMaxZ() : box.GetMinZ();
        // The distance in front of the eye, which looks down the eye's -z axis.
        const double depth = -(modelView[2] * x + modelView[6] * y + modelView[10] * z + modelView[14]);
        lo = corner == 0 ? depth : std::min(lo, depth);
        hi = corner == 0 ? depth : std::max(hi, depth);
    }
    // Room for what is drawn around the extent (axes, labels): half its scaled diagonal.
    const double sx = (box.GetMaxX() - box.GetMinX()) * camera.GetXScale();
    const double sy = (box.GetMaxY() - box.GetMinY()) * camera.GetYScale();
    const double sz = (box.GetMaxZ() - box.GetMinZ()) * camera.GetZScale();
    const double pad = 0.5 * std::sqrt(sx * sx + sy * sy + sz * sz);
    // The planes given are moved outwards or left alone. With corners at depths 80 to 120 and a
    // pad of 30, near ends at 50 or less and far at 150 or more.
    zNear = std::min(zNear, lo - pad);
    zFar = std::max(zFar, hi + pad);
}

// The matrix of glRotate, from the float arguments glRotatef would see.
void rotation(double angle, double x, double y, double z, double* m)
{
    const double a = float(angle) * kPi / 180.0;
    double ax = float(x), ay = float(y), az = float(z);
    identity(m);
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    // An axis of no length has no direction, so the identity set above is the result.
    if (length == 0.0)
        return;
    ax /= length;
    ay /= length;
    az /= length;
    const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    // Elements run column by column, as GL stores them. A quarter turn about z gives m[1] = 1 and
    // m[4] = -1, which takes the x axis to the y axis.
    m[0] = t * ax * ax + c;
    m[1] = t * ax * ay + s * az;
    m[2] = t * ax * az - s * ay;
    m[4] = t * ax * ay - s * az;
    m[5] = t * ay * ay + c;
    m[6] = t * ay * az + s * ax;
    m[8] = t * ax * az + s * ay;
    m[9] = t * ay * az - s * ax;
    m[10] = t * az * az + c;
}

// Where within its pixel the depth read back from the current buffer was taken. A
// multisampled buffer gives the depth of its first sample, which lies off the pixel's
// centre: unprojected elsewhere, that depth places the point off the drawn surface along
// the line of sight, by tens of metres in an oblique view of a large map.
void depthSamplePosition(double& dx, double& dy)
{
    // The pixel's centre is the answer for a buffer without multisampling, and stays so whenever
    // the sample's position cannot be asked.
    dx = dy = 0.5;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // glGetMultisamplefv came with OpenGL 3.2 or this extension; on an older context there is no
    // such function to call.
    if (sampleBuffers < 1 || !context ||
        (context->format().version() < qMakePair(3, 2) && !context->hasExtension("GL_ARB_texture_multisample")))
        return;
    GLfloat position[2] = {0.5f, 0.5f};
    context->extraFunctions()->glGetMultisamplefv(GL_SAMPLE_POSITION, 0, position);
    const auto inPixel = [](GLfloat v) { return v >= 0.0f && v <= 1.0f; };
    if (inPixel(position[0]) && inPixel(position[1])) {
        dx = position[0];
        dy = position[1];
    }
}

} // namespace

OvGlSceneObjectsMgr::OvGlSceneObjectsMgr() : m_pCamera(std::make_unique<OvGlCamera>())
{
}

OvGlSceneObjectsMgr::~OvGlSceneObjectsMgr() = default;

// Gives back the hook it replaces, so that a caller can restore it later. An empty hook makes
// Print show the preview dialog.
OvGlSceneObjectsMgr::PrintPreviewHook OvGlSceneObjectsMgr::SetPrintPreviewHook(PrintPreviewHook hook)
{
    PrintPreviewHook previous = std::move(printPreviewHook());
    printPreviewHook() = std::move(hook);
    return previous;
}

void OvGlSceneObjectsMgr::SetBoundaryVisible(bool on)
{
    m_settingInfo.m_bShowBoundBox = on;
}

bool OvGlSceneObjectsMgr::IsBoundaryVisible()
{
    return m_settingInfo.m_bShowBoundBox;
}

void OvGlSceneObjectsMgr::SetAxesVisible(bool on)
{
    m_settingInfo.m_bShowAxes = on;
}

bool OvGlSceneObjectsMgr::IsAxesVisible()
{
    return m_settingInfo.m_bShowAxes;
}

QGLWidget* OvGlSceneObjectsMgr::GetGlWidget() const
{
    return m_pGlWidget;
}

bool OvGlSceneObjectsMgr::makeCurrent() const
{
    if (!m_pGlWidget)
        return false;
    m_pGlWidget->makeCurrent();
    return true;
}

// True when the update changed the extent of the scene, not merely when it succeeded. When it
// returns true, after holds the new extent, or an invalid one if nothing with an extent is left.
bool OvGlSceneObjectsMgr::updateBuilderExtent(OvObjNode* node, bool show, Ov3DLimit& after)
{
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (!node || !node->GetEmbedObject() || !builders)
        return false;
    Ov3DLimit before;
    sceneExtent(before);
    // Builders compile and free their display lists in this view's context.
    makeCurrent();
    if (!builders->UpdateBuilder(node, show))
        return false;
    // sceneExtent leaves its argument alone when there is no extent, so whatever the caller had in
    // after must go first or it would be compared as the new extent.
    after.SetLimitToIvalid();
    sceneExtent(after);
    // The tolerance is far below the spacing of doubles at map coordinates, so there any change at
    // all counts.
    const auto near = [](double x, double y) { return std::fabs(x - y) < 1e-20; };
    return !(near(before.GetMinX(), after.GetMinX()) && near(before.GetMinY(), after.GetMinY()) &&
             near(before.GetMinZ(), after.GetMinZ()) && near(before.GetMaxX(), after.GetMaxX()) &&
             near(before.GetMaxY(), after.GetMaxY()) && near(before.GetMaxZ(), after.GetMaxZ()));
}

// The camera is fitted only when the scene holds exactly one builder, so showing a second object
// does not disturb the view the user has set. The height scale comes first because ViewAll takes
// the eye's distance from the scaled box.
void OvGlSceneObjectsMgr::viewAllFirstShown(bool show, const Ov3DLimit& after)
{
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (show && builders && builders->GetBuildersSize() == 1 && after.IsLimitValid()) {
        proportionHeights(after);
        ViewAll();
    }
}

// False leaves box untouched, which callers rely on. An extent the builders already hold as valid
// is taken as it is; the search runs only for an invalid one.
bool OvGlSceneObjectsMgr::sceneExtent(Ov3DLimit& box)
{
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (!builders)
        return false;
    // Copying an invalid extent complains on the console: its validity is asked first.
    if (!builders->IsLimitValid())
        builders->FindLimit();
    if (!builders->IsLimitValid())
        return false;
    box = builders->GetLimit();
    return true;
}

// The scale that brings a box too tall or too flat for its ground size to a drawn height of
// kProportionedBox times across; boxes between the two limits keep 1. For across 1000 and a height
// of 2 beyond the flat limit, the scale is 500 times kProportionedBox.
double OvGlSceneObjectsMgr::ProportionedHeightScale(double across, double height)
{
    // Written as negated comparisons so that a value that is not a number is turned away too.
    if (!(across > 0) || !(height > 0) || !std::isfinite(across) || !std::isfinite(height))
        return 1.0;
    if (height > kTallestBox * across || across > kFlattestBox * height)
        return kProportionedBox * across / height;
    return 1.0;
}

void OvGlSceneObjectsMgr::proportionHeights(const Ov3DLimit& box)
{
    // The longer horizontal side is the measure; the box's height is its y extent and its depth
    // the z extent.
    m_pCamera->SetZScale(ProportionedHeightScale(std::max(box.GetWidth(), box.GetHeight()), box.GetDepth()));
}

// The box's diagonal after the camera's scales, used as the eye's distance so that stretched
// heights still fit. A box of 300 by 400 by 12 with a z scale of 100 is 1200 high as drawn and
// gives 1300.
double OvGlSceneObjectsMgr::GetDrawnCornerLength(const Ov3DLimit& box) const
{
    if (!box.IsLimitValid())
        return 0.0;
    const double x = box.GetWidth() * m_pCamera->GetXScale(), y = box.GetHeight() * m_pCamera->GetYScale(),
                 z = box.GetDepth() * m_pCamera->GetZScale();
    return std::sqrt(x * x + y * y + z * z);
}

// A node without a builder is built here if it is ticked in this view; one neither built nor
// ticked is left alone, so a change to its data does not bring it into the scene.
void OvGlSceneObjectsMgr::rebuildIfShown(OvObjNode* node)
{
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (builders && node && (builders->FindBuilder(node) || isTickedHere(*node)))
        SetObjectVisible(node, true);
}

bool OvGlSceneObjectsMgr::isTickedHere(OvObjNode& node) const
{
    OvViewsManager* views = GetViewsManager();
    OvTreeItemNodeAttrMgr* attrs = views ? views->GetTreeNodeAttrMgr() : nullptr;
    OvTreeNodeViewAttr attr;
    return attrs && attrs->GetItemNodeAttr(GetBridgeID(), node.GetEmbedObjectID(), attr) &&
           attr.GetCheckState() == Qt::Checked;
}

void OvGlSceneObjectsMgr::Init(QGLWidget* widget)
{
    m_pGlWidget = widget;
    Initialize();
    // Comes after Initialize, which clears to the colour held until then; this one stores the
    // colour of the settings and applies it.
    SetBkGndColor(m_settingInfo.m_nBkColor);
}

// Gives the camera an identity rotation, with or without a widget, and then puts the drawing modes
// held in the members into GL. The mode setters call it too, so each of them also starts the view
// from an unrotated camera.
void OvGlSceneObjectsMgr::Initialize()
{
    double rotate[16];
    identity(rotate);
    m_pCamera->SetRotateMatrix(rotate);
    // The GL state is set only in the view's own context.
    if (!makeCurrent())
        return;
    glClearDepth(1.0);
    // The camera's scales are in the model-view: lighting needs the normals made unit again.
    glEnable(GL_NORMALIZE);
    m_bDepthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    m_bCullFace ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    // Shade and polygon modes other than 0 and 1 leave GL as it was.
    if (m_nShadeModel == 0)
        glShadeModel(GL_FLAT);
    else if (m_nShadeModel == 1)
        glShadeModel(GL_SMOOTH);
    if (m_nPolygonMode == 1)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    else if (m_nPolygonMode == 0)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The lowest byte is red, then green, then blue: 255 clears to pure red and 65280 to pure
    // green.
    glClearColor(GLclampf((m_nClearColor & 0xFF) / 255.0), GLclampf(((m_nClearColor >> 8) & 0xFF) / 255.0),
                 GLclampf(((m_nClearColor >> 16) & 0xFF) / 255.0), 1.0f);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
}

void OvGlSceneObjectsMgr::SetDepthTest(bool on)
{
    m_bDepthTest = on;
    Initialize();
}

void OvGlSceneObjectsMgr::SetCullFace(bool on)
{
    m_bCullFace = on;
    Initialize();
}

void OvGlSceneObjectsMgr::SetShadeModel(int model)
{
    m_nShadeModel = model;
    Initialize();
}

void OvGlSceneObjectsMgr::SetPolygonMode(int mode)
{
    m_nPolygonMode = mode;
    Initialize();
}

void OvGlSceneObjectsMgr::SetBkGndColor(quint64 rgb)
{
    // Kept even when there is no widget, so that a later Initialize can apply it.
    m_nClearColor = rgb;
    if (makeCurrent())
        glClearColor(GLclampf((rgb & 0xFF) / 255.0), GLclampf(((rgb >> 8) & 0xFF) / 255.0),
                     GLclampf(((rgb >> 16) & 0xFF) / 255.0), 1.0f);
}

void OvGlSceneObjectsMgr::SetAxisRotation(double angle, double x, double y, double z)
{
    // Computed here rather than on a GL matrix stack: mouse handlers call this while
    // another view's context may be current.
    double turn[16];
    rotation(angle, x, y, z, turn);
    double result[16];
    OvGlCamera::MultMatrix(m_pCamera->GetRotateMatrix(), turn, result);
    m_pCamera->SetRotateMatrix(result);
}

// GL transforms a light's position by the model-view matrix current at this call, so when it is
// called decides whether the lights stand still with the scene or with the eye. Without an extent
// the lighting state stays as it was.
void OvGlSceneObjectsMgr::SetLighting()
{
    Ov3DLimit box;
    if (!sceneExtent(box))
        return;
    if (!m_settingInfo.m_bLighting) {
        glDisable(GL_LIGHTING);
        return;
    }
    const GLfloat position1[] = {GLfloat(box.GetCenterX() - 1.0e8), GLfloat(box.GetCenterY() - 1.0e8),
                                 GLfloat(box.GetCenterZ() + 33333333.333333332), 1.0f};
    const GLfloat ambient[] = {0, 0, 0, 1};
    const GLfloat diffuse[] = {1, 1, 1, 1};
    const GLfloat specular[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, position1);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
    // GL divides the light by this factor: an intensity of 0.8 gives 0.5, which doubles the light.
    // The intensity must be above zero.
    glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, 0.4f / m_settingInfo.m_fLightIntensity);
    glEnable(GL_LIGHT1);
    // A last component of 0 makes this a direction rather than a place: light comes along x
    // equally over the whole scene.
    const GLfloat position0[] = {1, 0, 0, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    // With this on, the current colour stands in for the ambient and diffuse material, so objects
    // keep their own colours when lit.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

void OvGlSceneObjectsMgr::SetProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    multProjection();
    // Kept for CoordinateTexts, which turns pixels back into scene points with it; it has to match
    // the projection of the depths on screen.
    glGetDoublev(GL_PROJECTION_MATRIX, m_pCamera->GetProjectMatrix());
    glMatrixMode(GL_MODELVIEW);
}

// Multiplies onto the current matrix instead of replacing it, so that MakeSelect can put its pick
// matrix in front. The caller loads the identity first and has the projection matrix mode on.
void OvGlSceneObjectsMgr::multProjection()
{
    const double r = m_pCamera->GetRadius();
    const double fovy = m_pCamera->GetFovy();
    if (m_nProjectionType == 1) {
        gluPerspective(fovy, m_pCamera->GetAspect(), r / 10.0, 10.0 * r);
        m_pCamera->SetPerspective(std::max(r / 10.0, 10.0), std::min(10.0 * r, 1.0e8));
    } else if (m_nProjectionType == 0) {
        double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
        m_pCamera->GetOrthoRange(left, right, bottom, top, zNear, zFar);
        const double h = top;
        // The distance at which a half-height of h fills the view angle; fovy / 360 * pi is half
        // the angle in radians. With fovy 60 and h 100, d is 173.2, so the planes start at 17.32
        // and 1732 before the extent widens them.
        const double d = h / std::tan(fovy / 360.0 * kPi);
        // Proportional to the scene like the perspective near plane: a fixed floor would
        // clip a small scene (a grid in degrees) away entirely.
        zNear = d / 10.0;
        zFar = std::min(10.0 * d, 1.0e8);
        Ov3DLimit box;
        if (sceneExtent(box))
            encloseExtent(*m_pCamera, box, zNear, zFar);
        // Of the range read from the camera only top is used. The width follows the present aspect
        // and the depth planes are worked out each time, so a resize or a new object needs no
        // reset of the range.
        const double w = m_pCamera->GetAspect() * h;
        glOrtho(-w, w, -h, h, zNear, zFar);
        m_pCamera->SetOrthoRange(-w, w, -h, h, zNear, zFar);
    }
}

// The half-height seen at the eye's distance in perspective, so both projections show the scene at
// the same size. With fovy 60 and a length of 1300 it is about 751.
void OvGlSceneObjectsMgr::initOrthoRange(const Ov3DLimit& limit)
{
    const double length = GetDrawnCornerLength(limit);
    const double h = std::tan(m_pCamera->GetFovy() / 360.0 * kPi) * length;
    const double w = m_pCamera->GetAspect() * h;
    m_pCamera->SetOrthoRange(-w, w, -h, h, length / 30.0, 30.0 * length);
}

// Centres the scene and puts the eye one drawn diagonal away, keeping the rotation. Set the scales
// before this, since the diagonal includes them.
void OvGlSceneObjectsMgr::SetObjectDisplayRange(const Ov3DLimit& limit)
{
    if (!limit.IsLimitValid())
        return;
    m_pCamera->SetAimAt(limit.GetCenterX(), limit.GetCenterY(), limit.GetCenterZ());
    m_pCamera->SetRadius(GetDrawnCornerLength(limit));
    m_pCamera->SetXTranslation(0);
    m_pCamera->SetYTranslation(0);
    m_pCamera->SetZTranslation(0);
    initOrthoRange(limit);
}

void OvGlSceneObjectsMgr::ViewAll()
{
    Ov3DLimit box;
    if (sceneExtent(box))
        SetObjectDisplayRange(box);
}

void OvGlSceneObjectsMgr::ViewFrom(double a, double b, double c)
{
    Ov3DLimit box;
    if (!sceneExtent(box))
        return;
    m_pCamera->SetAimAt(box.GetCenterX(), box.GetCenterY(), box.GetCenterZ());
    m_pCamera->SetRadius(GetDrawnCornerLength(box));
    m_pCamera->SetXTranslation(0);
    m_pCamera->SetYTranslation(0);
    m_pCamera->SetZTranslation(0);
    double rotate[16];
    identity(rotate);
    m_pCamera->SetRotateMatrix(rotate);
    // The angles are degrees about x, y and z. Turns do not commute, so another order of these
    // calls would show another side of the scene.
    SetAxisRotation(a, 1, 0, 0);
    SetAxisRotation(b, 0, 1, 0);
    SetAxisRotation(c, 0, 0, 1);
}

void OvGlSceneObjectsMgr::Zoom(double factor)
{
    if (factor > 0)
        m_pCamera->Zoom(factor);
}

void OvGlSceneObjectsMgr::MoveScene(int x0, int y0, int x1, int y1)
{
    m_pCamera->MoveScene(x0, y0, x1, y1);
}

void OvGlSceneObjectsMgr::SetHome()
{
    m_homeCamera.Copy(*m_pCamera);
    m_bHomeSet = true;
}

void OvGlSceneObjectsMgr::GoHome()
{
    if (!m_bHomeSet)
        return;
    // Home brings the view back, not the widget's size at Set Home: the viewport stays
    // the one the last resize read, or drawing and picking would use a stale rectangle.
    const int* current = m_pCamera->GetViewPort();
    // Copied out first: the pointer leads into the camera's own viewport, which the next call
    // overwrites.
    const int viewport[4] = {current[0], current[1], current[2], current[3]};
    m_pCamera->Copy(m_homeCamera);
    m_pCamera->SetViewPort(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// The camera and m_nProjectionType must change together, because multProjection chooses its branch
// by the latter.
void OvGlSceneObjectsMgr::SetOrtho()
{
    m_pCamera->SetOrtho();
    m_nProjectionType = 0;
}

void OvGlSceneObjectsMgr::SetPerspective()
{
    m_pCamera->SetPerspective();
    m_nProjectionType = 1;
}

void OvGlSceneObjectsMgr::SetYScale(double scale)
{
    m_pCamera->SetYScale(scale);
}

double OvGlSceneObjectsMgr::GetYScale() const
{
    return m_pCamera->GetYScale();
}

void OvGlSceneObjectsMgr::SetZScale(double scale)
{
    m_pCamera->SetZScale(scale);
}

double OvGlSceneObjectsMgr::GetZScale() const
{
    return m_pCamera->GetZScale();
}

// Needs this view's context to be current. An empty size is ignored, so the camera keeps the last
// usable viewport.
void OvGlSceneObjectsMgr::Resize(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    glViewport(0, 0, width, height);
    glGetIntegerv(GL_VIEWPORT, m_pCamera->GetViewPort());
}

void OvGlSceneObjectsMgr::Render()
{
}

void OvGlSceneObjectsMgr::SettingScene()
{
}

void OvGlSceneObjectsMgr::RendBuilder()
{
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (!builders)
        return;
    for (OvDataObjBuilder* builder : builders->GetBuilders())
        builder->Draw();
}

// goOn only asks to continue the last piece; RendFrameBuilders decides whether that is possible.
void OvGlSceneObjectsMgr::BeginFrame(bool inPieces, bool goOn)
{
    m_frame.inPieces = inPieces;
    m_frame.goOn = goOn;
}

void OvGlSceneObjectsMgr::EndFrame()
{
    // With inPieces off, HasPieceTime is true at any time, so drawing outside a frame, such as for
    // a pick, is not told to stop halfway.
    m_frame.inPieces = m_frame.goOn = false;
}

// Holds for all views and returns the former time. At 0 the time is up from the start, so a
// builder is told to stop the first time it asks.
int OvGlSceneObjectsMgr::SetPieceMilliseconds(int ms)
{
    return std::exchange(s_pieceMs, std::max(0, ms));
}

bool OvGlSceneObjectsMgr::HasPieceTime() const
{
    return !m_frame.inPieces || m_frame.piece.elapsed() < s_pieceMs;
}

// Draws the builders in order and returns true once all are done, false when one stopped for lack
// of time. Pieces add to the same colour and depth buffers, which must therefore keep their
// contents from a false return to the call that goes on.
bool OvGlSceneObjectsMgr::RendFrameBuilders()
{
    // Two matrices of 16 numbers and the 4 of the viewport. If any differs from the last piece,
    // what is already drawn belongs to another view and the frame starts over.
    std::array<double, 36> view{};
    glGetDoublev(GL_PROJECTION_MATRIX, view.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, view.data() + 16);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::copy(viewport, viewport + 4, view.begin() + 32);
    bool goOn = m_frame.goOn && m_frame.unfinished && view == m_frame.view;
    m_frame.view = view;
    m_frame.piece.start();
    OvObjBuildersMgr* manager = GetObjBuilderMgr();
    const QList<OvDataObjBuilder*> builders = manager ? manager->GetBuilders() : QList<OvDataObjBuilder*>();
    for (;;) {
        m_frame.unfinished = m_frame.startAgain = false;
        // Only the builder that stopped goes on (never another that took its place).
        if (!goOn || m_frame.builder >= size_t(builders.size()) || builders[int(m_frame.builder)] != m_frame.stoppedAt) {
            // A fresh start clears the buffers and takes a new serial; a continued frame keeps
            // both.
            goOn = false;
            ++m_frame.serial;
            m_frame.builder = 0;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // If the second of three builders stops, builder is 1: the next call leaves the first
        // one's pixels alone, lets the second go on and then draws the third from its beginning.
        for (size_t i = m_frame.builder; i < size_t(builders.size()); ++i) {
            m_frame.goingOnHere = goOn && i == m_frame.builder;
            builders[int(i)]->Draw();
            m_frame.goingOnHere = false;
            if (m_frame.startAgain)
                break;
            if (m_frame.unfinished) {
                m_frame.builder = i;
                m_frame.stoppedAt = builders[int(i)];
                return false;
            }
        }
        // A builder that set startAgain makes the loop clear and draw everything anew within this
        // call. It must not ask for that on each fresh start, or the loop would not end.
        if (!m_frame.startAgain)
            return true;
        goOn = false;
    }
}

void OvGlSceneObjectsMgr::drawScene()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    // The same drawing serves the screen and picking. Selection records names and depths instead
    // of pixels, so smoothing and blending are left off there.
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_RENDER) {
        glShadeModel(GL_SMOOTH);
        // Drops nearly transparent fragments altogether; otherwise they would still write depth
        // and hide what is drawn behind them later.
        glAlphaFunc(GL_GREATER, 0.1f);
        glEnable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glShadeModel(GL_FLAT);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
    }
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (builders && builders->GetBuildersSize() > 0)
        m_pCamera->LookAt();
    glInitNames();
    // Gives the name stack an entry, since glLoadName fails on an empty stack. Outside selection
    // these calls have no effect.
    glPushName(0);
    RendBuilder();
    glPopMatrix();
}

// Returns the GL name of the nearest object around a mouse position, or -1, for FindObjNodeByName
// to turn into a node. The projection matrix is pushed and popped around the pick, so the one used
// for drawing survives.
int OvGlSceneObjectsMgr::MakeSelect(int x, int y)
{
    // Picking reads this view's buffers: with several GL views open another context may be current.
    if (!makeCurrent())
        return -1;
    GLuint buffer[kSelectBufferSize] = {};
    int* viewport = m_pCamera->GetViewPort();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // GL must be given the buffer before it enters selection mode.
    glSelectBuffer(kSelectBufferSize, buffer);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    // Mouse rows count from the top and GL's from the bottom, hence the subtraction. The 8 x 8
    // pixel region lets a thin line be hit without exact aim.
    gluPickMatrix(x, viewport[3] - y, 8, 8, viewport);
    // The projection the view draws with: a pick finds what is shown where it is shown,
    // in an orthographic view too, whose near plane may lie behind the eye.
    multProjection();
    drawScene();
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Negative when the records overflowed the buffer, which counts as no hit.
    if (hits <= 0)
        return -1;
    return processHit(hits, buffer, kSelectBufferSize);
}

// Each record is a count of names, the least and greatest depth, then the names. For 1 500 600 7
// followed by 1 300 400 9, the records start at 0 and 4, the second is nearer, and the result is
// 9. At equal depths the earlier record wins.
int OvGlSceneObjectsMgr::processHit(int hits, const unsigned int* buffer, int bufferSize)
{
    if (hits < 1 || !buffer)
        return -1;
    int best = -1;
    unsigned int bestDepth = 0;
    int position = 0;
    for (int hit = 0; hit < hits; ++hit) {
        if (position + 3 > bufferSize)
            break;
        const int names = static_cast<int>(buffer[position]);
        const unsigned int minDepth = buffer[position + 1];
        // A record that would run past the buffer ends the walk; the best one found so far still
        // counts.
        if (names < 0 || position + 3 + names > bufferSize)
            break;
        if (best < 0 || minDepth < bestDepth) {
            best = position;
            bestDepth = minDepth;
        }
        position += 3 + names;
    }
    // When the nearest hit has no name the answer is -1, even if a named one lies behind it.
    if (best < 0 || buffer[best] == 0)
        return -1;
    return static_cast<int>(buffer[best + 3]);
}

OvObjNode* OvGlSceneObjectsMgr::FindObjNodeByName(int name)
{
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (!builders)
        return nullptr;
    for (OvDataObjBuilder* builder : builders->GetBuilders()) {
        // Builders of other kinds have no GL name and are passed over.
        auto* glBuilder = dynamic_cast<OvGlBuilder*>(builder);
        if (glBuilder && glBuilder->GetUinqueGlName() == name)
            return glBuilder->GetEmbedNode();
    }
    return nullptr;
}

bool OvGlSceneObjectsMgr::ReadDepth(int x, int y, float& depth)
{
    if (!makeCurrent())
        return false;
    const int* viewport = m_pCamera->GetViewPort();
    glReadPixels(x, viewport[3] - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return true;
}

// Reads the back buffer as it stands, so a frame has to be drawn before; null image without a
// widget.
QImage OvGlSceneObjectsMgr::GrabImage()
{
    if (!makeCurrent())
        return QImage();
    glReadBuffer(GL_BACK);
    return m_pGlWidget->grabFrameBuffer(false);
}

QString OvGlSceneObjectsMgr::CoordinateText(double x, double y, double z)
{
    // Ten significant digits keep map coordinates such as northings of 4 100 691.23 readable
    // to the centimetre; six would show 4.10069e+06.
    auto number = [](double v) { return QString::number(v, 'g', 10); };
    return QStringLiteral(" x:%1  y:%2  z:%3 ").arg(number(x), number(y), number(z));
}

// Gives an empty text, the mouse position and the scene coordinates, in that order. The third is
// empty over the background, whose depth is the cleared 1.0; without a widget the list itself is
// empty.
QStringList OvGlSceneObjectsMgr::CoordinateTexts(const QPoint& pos)
{
    // The depth belongs to this view: with several GL views open another context may be current.
    if (!makeCurrent())
        return QStringList();
    int* viewport = m_pCamera->GetViewPort();
    // In a viewport 600 high, mouse row 0 is GL row 599.
    const int windowY = viewport[3] - pos.y() - 1;
    GLfloat depth = 1.0f;
    glReadBuffer(GL_BACK);
    glReadPixels(pos.x(), windowY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    QStringList texts{QString(), QStringLiteral(" x:%1  y:%2 ").arg(pos.x()).arg(pos.y())};
    double x = 0, y = 0, z = 0, dx = 0.5, dy = 0.5;
    if (depth < 1.0f)
        depthSamplePosition(dx, dy);
    if (depth < 1.0f && gluUnProject(pos.x() + dx, windowY + dy, depth, m_pCamera->GetModelViewMatrix(),
                                     m_pCamera->GetProjectMatrix(), viewport, &x, &y, &z) == GL_TRUE) {
        // Preset because GetOriginalObjCoord leaves its results alone when the scene has no
        // extent.
        double ox = x, oy = y, oz = z;
        GetOriginalObjCoord(x, y, z, ox, oy, oz);
        texts << CoordinateText(ox, oy, oz);
    } else {
        texts << QString();
    }
    return texts;
}

void OvGlSceneObjectsMgr::Print()
{
    if (!m_pGlWidget)
        return;
    // The back buffer holds the last frame with the tool buttons painted over the scene:
    // the print takes a frame of the scene alone, and the view repaints its overlay after.
    if (makeCurrent())
        Render();
    const QImage image = GrabImage();
    m_pGlWidget->update();
    // A hook takes the image in place of the dialog, which is then not created.
    if (printPreviewHook()) {
        printPreviewHook()(image);
        return;
    }
    // A fresh preview each time, so it shows this view and nothing left from another.
    delete OvDlgScenePrinter::Current();
    OvDlgScenePrinter* preview = OvDlgScenePrinter::Instance(GetMainWindow());
    preview->UpdateGraphics(image);
    preview->show();
}

void OvGlSceneObjectsMgr::PrintString(const std::string& text, double x, double y, double z) const
{
    glRasterPos3d(x, y, z);
    glPushAttrib(GL_LIST_BIT);
    // Puts the list of the space, character 32, at m_nFontListBase, so 'A' (65) calls list base +
    // 33. Text must keep to characters that have lists. The attribute push restores the former
    // list base.
    glListBase(m_nFontListBase - 32);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

// Each call starts the wait again, so the camera counts as still kStillMs after the last movement;
// the repaint then lets the view draw without the moving state.
void OvGlSceneObjectsMgr::NoteCameraMoving()
{
    m_bCameraMoving = true;
    if (!m_pStillTimer) {
        m_pStillTimer = new QTimer(this);
        m_pStillTimer->setSingleShot(true);
        connect(m_pStillTimer, &QTimer::timeout, this, [this] {
            m_bCameraMoving = false;
            if (m_pGlWidget)
                m_pGlWidget->update();
        });
    }
    m_pStillTimer->start(kStillMs);
}

void OvGlSceneObjectsMgr::RequestFrame()
{
    // The update waits for the event loop, so it comes after whatever is running now has returned.
    // The widget may be destroyed meanwhile, hence the guarded pointer.
    if (m_pGlWidget)
        QTimer::singleShot(0, m_pGlWidget.data(), [widget = m_pGlWidget] {
            if (widget)
                widget->update();
        });
}

void OvGlSceneObjectsMgr::GetOriginalObjCoord(double x, double y, double z, double& ox, double& oy, double& oz)
{
    Ov3DLimit box;
    if (!sceneExtent(box))
        return;
    ox = x;
    oy = y;
    oz = z;
}

bool OvGlSceneObjectsMgr::Serialize(OrveArchive& ar)
{
    // The base class's data comes first in the archive, so reading and writing must both keep this
    // order.
    if (!OvSceneObjectsMgr::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvGlSceneObjectsMgr");
}
