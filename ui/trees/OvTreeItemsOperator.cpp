/*
 * Defines the virtual destructor of an otherwise abstract interface, outside its header.
 */
#include "OvTreeItemsOperator.h"

OvTreeItemsOperator::~OvTreeItemsOperator() = default;
