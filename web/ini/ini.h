/* The INI reading the settings file needs, for the browser build, where Debian's libinih (a
 * native library) cannot be linked: the same interface and the same rules as Debian's build of
 * inih (multi-line values, a BOM, ';' and '#' comments, inline ';' comments after a space except
 * on a continued line, lines of at most 200 bytes, every line read even after an error). */
#ifndef TESSARIND_WEB_INI_H
#define TESSARIND_WEB_INI_H

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*ini_handler)(void* user, const char* section, const char* name, const char* value);
typedef char* (*ini_reader)(char* str, int num, void* stream);

/* 0 when every line was read, else the number of the first line that could not be. */
int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user);

#ifdef __cplusplus
}
#endif

#endif
