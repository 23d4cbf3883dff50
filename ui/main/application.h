#pragma once
class QApplication;

namespace caldon {

// Program-wide set-up of the application object: names, version, font and number format.
void SetUpApplication(QApplication &app);

} // namespace caldon
