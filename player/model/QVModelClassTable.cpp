#include "model/QVModelController.h"

// The class table: every model class the records may name, under its class name.
void QVModelController::registerModelClasses() {}
