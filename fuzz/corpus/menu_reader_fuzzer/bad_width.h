/*OPTION CPL:abc*/
