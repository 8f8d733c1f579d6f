/* Preloaded into the program in the sanitised end-to-end runs: a library that
 * a plugin loads and unloads again before the process ends (Qt's platform
 * plugins do, and what they pull in) takes its symbols with it, and the leak
 * checker at exit can then only print "<unknown module>" for its frames, so
 * the suppressions that name libraries cannot apply. Keeping every module
 * mapped until the end keeps each leak's stack named. The program's own code
 * never relies on memory of a module being returned. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
