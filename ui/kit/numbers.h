#pragma once
// Numbers are shown and read with "." as the decimal separator, whatever the user's locale.

namespace caldon {

// Call once the application object exists (it sets the C library's locale from the
// environment): numeric conversions of the C library and Qt's default locale then use ".".
void UseDotDecimalSeparator();

} // namespace caldon
