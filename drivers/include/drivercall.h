/* Calling convention and export marker shared by every driver face.
 *
 * The drivers use the standard calling convention for system libraries on
 * 32-bit Windows; everywhere else the platform's C convention applies. */
#ifndef DRIVERCALL_H
#define DRIVERCALL_H

#if defined(_WIN32) && !defined(_WIN64)
#define DRIVER_CALL __stdcall
#else
#define DRIVER_CALL
#endif

#if defined(DRIVER_BUILD)
#if defined(_WIN32)
#define DRIVER_API __declspec(dllexport)
#else
#define DRIVER_API __attribute__((visibility("default")))
#endif
#else
#define DRIVER_API
#endif

/* Declares one function of a face's list: F(name, (parameters), (arguments)). */
#define DRIVER_DECLARE(name, params, args) DRIVER_API int32_t DRIVER_CALL name params;

#endif
