/*
 * What the parameters of a called host function (host_function_list.h) turn
 * into: ZV_PARAMETERS(form, parameters) writes each parameter of the list's
 * line in the form given, in order, commas between them:
 *   ZV_DECLARED  its declaration, `const char* text`
 *   ZV_PASSED    its name, to pass it on
 * and ZV_EACH_PARAMETER(form, parameters) writes each in a form of the
 * includer's, nothing between them: for a form F, the macro F_ZV_TEXT(p)
 * and one for each other kind, and F_ (empty) for a function without
 * parameters.
 *
 * The kinds stay undefined as macros: each parameter is pasted onto the
 * form's name, so that one line of the list serves every form.
 */
#ifndef TALVENORZV_HOSTLINK_HOST_FUNCTION_PARAMETERS_H
#define TALVENORZV_HOSTLINK_HOST_FUNCTION_PARAMETERS_H

#define ZV_PARAMETERS(form, parameters) ZV_MAP_PARAMETERS(form, ZV_COMMA, ZV_LIST_ITEMS parameters)
#define ZV_EACH_PARAMETER(form, parameters) ZV_MAP_PARAMETERS(form, ZV_NOTHING, ZV_LIST_ITEMS parameters)

#define ZV_DECLARED_
#define ZV_DECLARED_ZV_TEXT(p) const char* p
#define ZV_DECLARED_ZV_HANDED_OVER_TEXT(p) const char* p
#define ZV_DECLARED_ZV_NUMBER(p) int p
#define ZV_DECLARED_ZV_NUMBER_OUT(p) int* p
#define ZV_DECLARED_ZV_TEXT_OUT(p, size) char* p

#define ZV_PASSED_
#define ZV_PASSED_ZV_TEXT(p) p
#define ZV_PASSED_ZV_HANDED_OVER_TEXT(p) p
#define ZV_PASSED_ZV_NUMBER(p) p
#define ZV_PASSED_ZV_NUMBER_OUT(p) p
#define ZV_PASSED_ZV_TEXT_OUT(p, size) p

/* The machinery: up to 8 parameters. */
#define ZV_LIST_ITEMS(...) __VA_ARGS__
#define ZV_COMMA() ,
#define ZV_NOTHING()
#define ZV_PASTE(a, b) ZV_PASTE_(a, b)
#define ZV_PASTE_(a, b) a##b
#define ZV_FORM(form, parameter) ZV_PASTE_(form##_, parameter)
#define ZV_COUNT(...) ZV_COUNT_(__VA_ARGS__, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define ZV_COUNT_(p1, p2, p3, p4, p5, p6, p7, p8, count, ...) count
#define ZV_MAP_PARAMETERS(form, between, ...) \
    ZV_MAP_(ZV_PASTE(ZV_MAP_, ZV_COUNT(__VA_ARGS__)), (form, between, __VA_ARGS__))
#define ZV_MAP_(map, arguments) map arguments
#define ZV_MAP_1(f, s, p) ZV_FORM(f, p)
#define ZV_MAP_2(f, s, p, ...) ZV_FORM(f, p) s() ZV_MAP_1(f, s, __VA_ARGS__)
#define ZV_MAP_3(f, s, p, ...) ZV_FORM(f, p) s() ZV_MAP_2(f, s, __VA_ARGS__)
#define ZV_MAP_4(f, s, p, ...) ZV_FORM(f, p) s() ZV_MAP_3(f, s, __VA_ARGS__)
#define ZV_MAP_5(f, s, p, ...) ZV_FORM(f, p) s() ZV_MAP_4(f, s, __VA_ARGS__)
#define ZV_MAP_6(f, s, p, ...) ZV_FORM(f, p) s() ZV_MAP_5(f, s, __VA_ARGS__)
#define ZV_MAP_7(f, s, p, ...) ZV_FORM(f, p) s() ZV_MAP_6(f, s, __VA_ARGS__)
#define ZV_MAP_8(f, s, p, ...) ZV_FORM(f, p) s() ZV_MAP_7(f, s, __VA_ARGS__)

#endif
