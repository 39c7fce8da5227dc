// Cannot be compiled: the expression on line 3 is empty.
var sources = [];
var count = ;
