#pragma once

#include <QProcessEnvironment>
#include <QString>

// Whether the windows should be drawn by Qt Quick's own software renderer
// rather than through OpenGL. On a machine with no graphics device, OpenGL is
// Mesa's CPU rasterizer: it compiles every shader on the CPU before the first
// frame and redraws the whole window for every change, where the software
// renderer paints 2D content directly and only what changed.
namespace SoftwareRendering {

// True when nothing under `deviceRoot` (normally /dev) can draw: no DRM render
// node in dri/ and no NVIDIA device; or when LIBGL_ALWAYS_SOFTWARE asks for
// CPU rendering anyway. False whenever the user picked a Qt Quick backend
// (QT_QUICK_BACKEND, QSG_RHI_BACKEND): their choice stands.
bool preferred(const QString &deviceRoot, const QProcessEnvironment &environment);

} // namespace SoftwareRendering
