namespace plindor_sim_placeholder { int unused = 0; }
