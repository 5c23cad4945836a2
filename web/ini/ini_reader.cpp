/* See ini.h: one line at a time, as inih reads it. */
#include <ctype.h>
#include <string.h>

#include "ini.h"

enum { kMaxLine = 200, kMaxSection = 50, kMaxName = 50 };

static char* rstrip(char* s) {
  char* p = s + strlen(s);
  while (p > s && isspace((unsigned char)(*--p))) *p = '\0';
  return s;
}

static char* lskip(const char* s) {
  while (*s && isspace((unsigned char)(*s))) s++;
  return (char*)s;
}

/* The first of chars, or the ';' of an inline comment (after whitespace), or the end. */
static char* find_chars_or_comment(const char* s, const char* chars) {
  int was_space = 0;
  while (*s && (!chars || !strchr(chars, *s)) && !(was_space && *s == ';')) {
    was_space = isspace((unsigned char)(*s));
    s++;
  }
  return (char*)s;
}

static void copy(char* dest, const char* src, size_t size) {
  strncpy(dest, src, size - 1);
  dest[size - 1] = '\0';
}

int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user) {
  char line[kMaxLine];
  char section[kMaxSection] = "";
  char prev_name[kMaxName] = "";
  int lineno = 0;
  int error = 0;
  while (reader(line, (int)sizeof line, stream) != NULL) {
    lineno++;
    char* start = line;
    if (lineno == 1 && (unsigned char)start[0] == 0xEF && (unsigned char)start[1] == 0xBB &&
        (unsigned char)start[2] == 0xBF) {
      start += 3;
    }
    start = lskip(rstrip(start));
    if (*start == ';' || *start == '#') {
      /* a comment line */
    } else if (*prev_name && *start && start > line) {
      /* a line that starts with whitespace goes on the value before it, whole: inih 55 cuts
         no inline comment from such a line */
      if (!handler(user, section, prev_name, start) && !error) error = lineno;
    } else if (*start == '[') {
      char* end = find_chars_or_comment(start + 1, "]");
      if (*end == ']') {
        *end = '\0';
        copy(section, start + 1, sizeof section);
        *prev_name = '\0';
      } else if (!error) {
        error = lineno;
      }
    } else if (*start) {
      char* end = find_chars_or_comment(start, "=:");
      if (*end == '=' || *end == ':') {
        *end = '\0';
        char* name = rstrip(start);
        char* value = end + 1;
        end = find_chars_or_comment(value, NULL);
        if (*end) *end = '\0';
        value = lskip(value);
        rstrip(value);
        copy(prev_name, name, sizeof prev_name);
        if (!handler(user, section, name, value) && !error) error = lineno;
      } else if (!error) {
        error = lineno;
      }
    }
  }
  return error;
}
