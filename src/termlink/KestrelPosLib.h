#pragma once

// The C interface of libtermlink.so, the card-terminal library. Texts are
// NUL-terminated 8-bit strings passed through unchanged (the configuration
// path is a file-system name); integers are 32-bit. Functions return 0 or
// above for success and negative codes for errors. Calls of several threads
// wait for each other, except that while one thread runs a transaction, the
// calls of every other thread return -108 at once; the callbacks of the
// transaction may call the library on its own thread (but not open, close or
// run it).

#include <stdint.h>

#if defined(TERMLINK_BUILDING)
#define TERMLINK_API __attribute__((visibility("default")))
#else
#define TERMLINK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Callbacks return 0 for success or "yes". The library calls each once with
// test = 1 when it is registered.
typedef int32_t (*KestrelDisplayCB)(const char* text, int32_t value, int32_t test);
typedef int32_t (*KestrelPrintCB)(const char* ticket, int32_t kind, int32_t immediate, int32_t test);
typedef int32_t (*KestrelDialogCB)(int32_t kind, int32_t test);

TERMLINK_API int32_t KestrelPosLib_OpenLibrary(const char* configPath);
TERMLINK_API int32_t KestrelPosLib_CloseLibrary(void);
TERMLINK_API int32_t KestrelPosLib_GetVersion(void);
TERMLINK_API int32_t KestrelPosLib_RegisterDisplayCB(KestrelDisplayCB callback);
TERMLINK_API int32_t KestrelPosLib_RegisterPrintCB(KestrelPrintCB callback);
TERMLINK_API int32_t KestrelPosLib_RegisterDialogCB(KestrelDialogCB callback);
TERMLINK_API int32_t KestrelPosLib_RunTransaction(uint32_t kind, uint32_t rootTag);
TERMLINK_API int32_t KestrelPosLib_CreatePrmTree(uint32_t rootTag);
TERMLINK_API int32_t KestrelPosLib_GetInputTree(uint32_t tag);
TERMLINK_API int32_t KestrelPosLib_GetOutputTree(uint32_t tag);
TERMLINK_API int32_t KestrelPosLib_AddStringTag(int32_t treeId, uint32_t tag, const char* text);
TERMLINK_API int32_t KestrelPosLib_AddIntTag(int32_t treeId, uint32_t tag, int32_t value);
TERMLINK_API int32_t KestrelPosLib_AddSubTree(int32_t treeId, uint32_t tag);
TERMLINK_API int32_t KestrelPosLib_GetStringTag(int32_t treeId, uint32_t tag, char* buffer);
TERMLINK_API int32_t KestrelPosLib_GetIntTag(int32_t treeId, uint32_t tag);
TERMLINK_API int32_t KestrelPosLib_GetSubTree(int32_t treeId, uint32_t tag);
TERMLINK_API int32_t KestrelPosLib_ReleaseTree(int32_t treeId);

#ifdef __cplusplus
}
#endif
