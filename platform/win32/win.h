// The one way the backend includes the Win32 headers: wide functions, no min/max macros.
#pragma once
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The portable layer's own WriteProfileString, not the system's ANSI/wide alias.
#undef WriteProfileString
