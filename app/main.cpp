#include <QApplication>
#include <QCoreApplication>

#include "database/custom_secure_storage.h"
#include "my_app.h"
#include "platform/assets.h"
#include "platform/service_locator.h"
#include "splash_screen_page.h"
#include "theme.h"

int main(int argc, char** argv) {
  // The toolkit first: everything after it may show or load something.
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("records");
  QCoreApplication::setApplicationVersion(APP_VERSION);
  initAssets();

  auto& locator = ServiceLocator::instance();
  if (!locator.isRegistered<CustomSecureStorage>())
    locator.registerLazySingleton<CustomSecureStorage>(
        [] { return std::make_shared<CustomSecureStorage>(); });

  Theme::apply(app);
  MyApp window(new SplashScreenPage);
  window.show();
  return app.exec();
}
