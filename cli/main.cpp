#include "commands.h"

int main(int argc, char** argv) { return levycalc::cli::Main(argc, argv); }
