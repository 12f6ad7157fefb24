// Entry point: novric CORPUS PARAMETERS REPORT LATEX PLOT.
#include "run/driver.h"

int main(int argc, char** argv) { return novric_main(argc, argv); }
