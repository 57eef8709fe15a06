// Placeholder so that a module without sources of one kind still yields its library.
