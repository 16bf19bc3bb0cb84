/*
 * Holds the process-wide pointer to the running Application and one set of surface attributes
 * common to every View, and reports title changes to an observer.
 */
#include "eng/platform/Application.h"

#include "eng/base/Log.h"

namespace eng {
namespace {
Application* g_app = nullptr;
SurfaceAttributes g_surface;
}  // namespace

Application::Application() {
  ENG_ASSERT(g_app == nullptr, "Application: a delegate already exists: make one per process and keep it");
  g_app = this;
}

Application::~Application() {
  // Destroying an instance that is not the registered one leaves the pointer alone.
  if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

View* View::create(const std::string& title) { return eng::create<View>(title); }

void View::setTitle(const std::string& title) {
  if (title == m_title) return;
  // Stored before the observer runs, so an observer that reads the title back sees the new one.
  m_title = title;
  if (m_titleObserver) m_titleObserver(m_title);
}

void View::setSurfaceAttributes(const SurfaceAttributes& a) { g_surface = a; }
const SurfaceAttributes& View::getSurfaceAttributes() { return g_surface; }

}  // namespace eng
