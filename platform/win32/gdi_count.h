// How many GDI objects the backend's owners hold now. The system's own counter
// (GetGuiResources) is a stub under Wine, so the owners count for themselves.
#pragma once

namespace platform::win32 {

// Objects created through an owner and not yet deleted or handed to the system.
long LiveGdiObjects();
// Every object an owner has taken since the process started.
long CreatedGdiObjects();

}  // namespace platform::win32
