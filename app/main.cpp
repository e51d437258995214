#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "my_app.h"
#include "platform/assets.h"
#include "splash_screen_page.h"
#include "startup.h"
#include "theme.h"
#include "widgets/button_keys.h"

int main(int argc, char** argv) {
  // The toolkit first: everything after it may show or load something.
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("records");
  QCoreApplication::setApplicationVersion(APP_VERSION);
  try {
    initPelmDatabase();
    setupSingletons();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "start-up failed: %s\n", e.what());
    return 1;
  }
  initAssets();
  Theme::apply(app);
  ButtonKeys::install(app);
  // The main window keeps its minimum size of 1200 x 600 itself.
  MyApp window(new SplashScreenPage);
  window.show();
  return app.exec();
}
